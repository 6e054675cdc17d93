// `lantern play` end to end: the real binary in a folder of tiny page scripts.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontends/headless/png_file.h"
#include "support/process.h"
#include "support/scratch_folder.h"
#include "viewer/book_layout.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A book of empty pages "0" ... "72", "help" and "goto" in a fresh folder of its own.
class PlayCommand : public ScratchFolder {
protected:
    void SetUp() override {
        for (const std::string& name : bookPageNames(classicBook())) writeAll(folder_ / name, "");
        writeAll(folder_ / "1", "mainrect\r\n");
    }

    ProcessResult play(const std::string& arguments) { return runLantern("play " + arguments, folder_.string()); }
};

TEST_F(PlayCommand, QuitWritesTheBookmarkAndTheTraceAndExitsZero) {
    const ProcessResult result = play("--keys 'Enter Right Right Enter' --trace trace.txt");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(readAll(folder_ / "resume"), "1\r\n");
    const std::string trace = readAll(folder_ / "trace.txt");
    EXPECT_EQ(trace.rfind("palette 0 15\nmode graphics\npage 0\nkey 13\npage 1\n", 0), 0u) << trace;
    EXPECT_TRUE(trace.ends_with("key 13\nmode text\nexit 0\n")) << trace;
}

TEST_F(PlayCommand, ResumeReadsTheBookmarkOfAnEarlierRun) {
    ASSERT_EQ(play("--keys 'Down Down Down Down Down Esc'").exitCode, 0);
    EXPECT_EQ(readAll(folder_ / "resume"), "5\r\n");
    const ProcessResult result = play("--keys 'Right Enter' --trace trace.txt");
    EXPECT_EQ(result.exitCode, 124);
    EXPECT_NE(result.output.find("page 5"), std::string::npos) << result.output;
}

TEST_F(PlayCommand, AProgramThatNeverWaitedLeavesItsScreenAndItsOwnExitCode) {
    fs::remove(folder_ / "0");
    const ProcessResult result = play("--keys 'Enter' --screen last.png");
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("Runtime error 002 at "), std::string::npos);
    const auto screen = readBitmapPng(folder_ / "last.png");
    ASSERT_TRUE(screen.has_value());
    EXPECT_EQ(screen->width(), 640);
}

TEST_F(PlayCommand, KeysRunningOutSayWhereItStoppedAndExit124) {
    const ProcessResult result = play("--keys 'Enter' --screens shots --screen last.png");
    EXPECT_EQ(result.exitCode, 124);
    EXPECT_EQ(result.output, "lantern play: the keys ran out while the program waited for one on page 1\n");
    EXPECT_TRUE(fs::exists(folder_ / "shots" / "0001.png"));
    EXPECT_TRUE(fs::exists(folder_ / "shots" / "0002.png"));
    EXPECT_FALSE(fs::exists(folder_ / "shots" / "0003.png"));
    EXPECT_EQ(readAll(folder_ / "last.png"), readAll(folder_ / "shots" / "0002.png"));
}

TEST_F(PlayCommand, AMissingScriptGivesTheReportAndALineThatNamesThePageAndItsFile) {
    fs::remove(folder_ / "help");
    fs::remove(folder_ / "goto");
    fs::remove(folder_ / "5");
    struct Case {
        const char* keys;
        const char* line;
    };
    const Case cases[] = {
        {"F1", "the book has no help page \"help\": there is no file ./help"},
        {"'Right Right Right Enter'", "the book has no index page \"goto\": there is no file ./goto"},
        {"'Down Down Down Down Down'", "the book has no page 5: there is no file ./5"},
    };
    for (const Case& c : cases) {
        const ProcessResult result = play(std::string("--keys ") + c.keys + " --screens shots --trace trace.txt");
        EXPECT_EQ(result.exitCode, 2) << c.keys;
        // The classic report as it always was, then one line on stderr.
        EXPECT_EQ(result.output, "Runtime error 002 at 0000:0000.\nlantern play: " + std::string(c.line) + "\n");
        // Then the text screen with both, as the window shows it, is the last picture.
        EXPECT_TRUE(readAll(folder_ / "trace.txt").ends_with("mode text\nexit 2\n")) << c.keys;
    }
    writeAll(folder_ / "resume", "100\r\n");
    const ProcessResult resumed = play("--keys 'Right Enter'");
    EXPECT_EQ(resumed.exitCode, 2);
    EXPECT_NE(resumed.output.find("there is no file ./100\n"), std::string::npos) << resumed.output;
}

TEST_F(PlayCommand, CtrlBreakPrintsCaretCAndExits255WithoutABookmark) {
    const ProcessResult result = play("--keys 'Enter CtrlBreak Esc'");
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_EQ(result.output, "^C\n");
    EXPECT_FALSE(fs::exists(folder_ / "resume"));
}

TEST_F(PlayCommand, TheOrderFormIsAppendedToLpt1WithCrLf) {
    const std::string keys = "'Right Right Right Enter 0 Right Enter y \"Jo\" Enter \"1 Road\" Enter \"Town\" "
                             "Enter Enter Enter Enter 3 Esc'";
    const ProcessResult result = play("--keys " + keys);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string printed = readAll(folder_ / "LPT1");
    EXPECT_EQ(printed.rfind("                           Order form\r\n                         QUILLMORE WORKS\r\n", 0), 0u);
    EXPECT_NE(printed.find("\r\n  Jo\r\n  1 Road\r\n  Town\r\n\r\n  Disk size required: 3.5\"\r\n"), std::string::npos);
    EXPECT_TRUE(printed.ends_with("  within 9 days!\r\n\r\n"));
    size_t lines = 0;
    for (char c : printed) lines += c == '\n';
    EXPECT_EQ(lines, 41u);
    EXPECT_EQ(readAll(folder_ / "resume"), "53\r\n");
}

// The order form to a command, to standard output and to a file: the same bytes; a
// command that does not exist ends with the printer's "not ready" report.
TEST_F(PlayCommand, PrinterTargetsGetTheSameBytesAsLpt1) {
    const std::string keys = "--keys 'Right Right Right Enter 0 Right Enter y \"Jo\" Enter Enter Enter Enter Enter "
                             "Enter 3 Esc'";
    ASSERT_EQ(play(keys).exitCode, 0);
    const std::string lpt1 = readAll(folder_ / "LPT1");
    ASSERT_EQ(lpt1.size(), 1233u);
    EXPECT_EQ(play(keys + " --printer '|cat > out.txt'").exitCode, 0);
    EXPECT_EQ(readAll(folder_ / "out.txt"), lpt1);
    EXPECT_EQ(play(keys + " --printer printed").exitCode, 0);
    EXPECT_EQ(readAll(folder_ / "printed"), lpt1);
    const ProcessResult toStdout = play(keys + " --printer -");
    EXPECT_EQ(toStdout.exitCode, 0);
    EXPECT_EQ(toStdout.output, lpt1);
    const ProcessResult missing = play(keys + " --printer '|lantern-no-such-printer'");
    EXPECT_EQ(missing.exitCode, 152);
    EXPECT_EQ(missing.output, "Runtime error 152 at 0000:0000.\n");
    EXPECT_EQ(readAll(folder_ / "LPT1"), lpt1);  // the default printer untouched meanwhile
}

// A print command sees none of the files the program has open (the trace and the WAV,
// open for writing for the whole run): they are close-on-exec, and the command inherits
// nothing but its standard descriptors anyway.
TEST_F(PlayCommand, APrintCommandInheritsNoneOfTheProgramsFiles) {
    const std::string keys =
        "--keys 'Right Right Right Enter 0 Right Enter y \"Jo\" Enter Enter Enter Enter Enter "
        "Enter 3 Esc'";
    const std::string command =
        "cat >/dev/null; for fd in /proc/$PPID/fd/*; do echo $(readlink $fd) $(grep flags "
        "/proc/$PPID/fdinfo/${fd##*/}); done > parent.txt; ls -l /proc/self/fd/ > own.txt";
    const ProcessResult result = play(keys + " --trace trace.txt --wav sound.wav --printer '|" + command + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string own = readAll(folder_ / "own.txt"), parent = readAll(folder_ / "parent.txt");
    EXPECT_EQ(own.find("trace.txt"), std::string::npos) << own;
    EXPECT_EQ(own.find("sound.wav"), std::string::npos) << own;
    EXPECT_NE(own.find("pipe:"), std::string::npos) << own;
    std::istringstream lines(parent);
    int files = 0;
    for (std::string target, flagsWord, flags; lines >> target >> flagsWord >> flags;) {
        if (!target.starts_with(folder_.string())) continue;
        ++files;
        EXPECT_NE(std::stoul(flags, nullptr, 8) & 02000000, 0u) << target << " is not close-on-exec";
    }
    EXPECT_EQ(files, 2) << parent;  // the trace and the WAV
}

// A book from anyone may hold links and special files under the names of the bookmark and
// the printout: nothing is written through a link, and nothing hangs or spins.
TEST_F(PlayCommand, ABookmarkOrPrintoutThatIsNoPlainFileIsRefusedAtOnce) {
    const std::string orderForm =
        "--keys 'Right Right Right Enter 0 Right Enter y \"Jo\" Enter Enter Enter Enter "
        "Enter Enter 3 Esc'";
    writeAll(folder_ / "important.txt", "precious\n");
    fs::create_symlink("important.txt", folder_ / "LPT1");
    ProcessResult result = play(orderForm);
    EXPECT_EQ(result.exitCode, 152);
    EXPECT_EQ(result.output, "Runtime error 152 at 0000:0000.\n");
    EXPECT_EQ(readAll(folder_ / "important.txt"), "precious\n");

    fs::remove(folder_ / "LPT1");
    ASSERT_EQ(::mkfifo((folder_ / "LPT1").c_str(), 0600), 0);
    EXPECT_EQ(play(orderForm).exitCode, 152);

    // A FIFO bookmark is neither read (RESUME stays on page 0) nor replaced (the
    // write-protected message); a link to /dev/zero is not read, and replaced by the bookmark.
    ASSERT_EQ(::mkfifo((folder_ / "resume").c_str(), 0600), 0);
    result = play("--keys 'Right Enter Esc' --trace trace.txt");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::string trace = readAll(folder_ / "trace.txt");
    EXPECT_EQ(trace.find("page 1"), std::string::npos) << trace;
    EXPECT_NE(trace.find("key 27\ndelay 5000\n"), std::string::npos) << trace;
    EXPECT_EQ(fs::status(folder_ / "resume").type(), fs::file_type::fifo);

    fs::remove(folder_ / "resume");
    fs::create_symlink("/dev/zero", folder_ / "resume");
    result = play("--keys 'Down Right Enter Esc' --trace trace.txt");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(readAll(folder_ / "resume"), "1\r\n");
    EXPECT_FALSE(fs::is_symlink(folder_ / "resume"));
}

TEST_F(PlayCommand, TheSirenGoesToTheWavOverVirtualTime) {
    const ProcessResult result = play("--keys 'Right Right Right Right Enter Esc' --wav siren.wav --trace t");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const auto bytes = fs::file_size(folder_ / "siren.wav");
    EXPECT_GT(bytes, 44u + 22050u * 7);
    EXPECT_LT(bytes, 44u + 22050u * 8);
    const std::string trace = readAll(folder_ / "t");
    EXPECT_NE(trace.find("sound 3000\ndelay 3\nsound 2999\n"), std::string::npos);
    // Every Sound call is traced, also the burst's values below 19 Hz that change nothing.
    size_t sounds = 0;
    for (size_t at = trace.find("sound "); at != std::string::npos; at = trace.find("sound ", at + 1)) ++sounds;
    EXPECT_EQ(sounds, 2251u + 7100u);
    EXPECT_NE(trace.find("\nnosound\n"), std::string::npos);
}

TEST_F(PlayCommand, BadArgumentsRunNothingAndExit2) {
    for (const char* arguments : {"--keys 'Enter Entr'", "", "--keys", "--keys Esc --frob x", "--keys '\"open'"}) {
        const ProcessResult result = play(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_NE(result.output.find("usage: lantern play"), std::string::npos) << arguments;
        EXPECT_FALSE(fs::exists(folder_ / "resume")) << arguments;
    }
    EXPECT_NE(play("--keys 'Enter Entr'").output.find("unknown key 'Entr'"), std::string::npos);
}

// A key file is read as the program wants its keys: a pipe that never ends plays at once in
// little memory. One that can be read twice (a regular file) is read through first, so a
// token it does not understand runs nothing; in a pipe such a token stops the run where it
// is met (and one after the program ended is never read). What cannot be read is one line.
TEST_F(PlayCommand, KeyFilesAreReadAsTheKeysAreWanted) {
    const std::string lantern = LANTERN_BINARY;
    const auto piped = [&](const std::string& input, const std::string& arguments = "--keys-file -") {
        return runProgram("{ " + input + " | " + lantern + " play " + arguments + "; }", folder_.string());
    };
    ProcessResult result = piped("yes Esc");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(readAll(folder_ / "resume"), "0\r\n");

    result = piped("printf 'Enter Esc Entr'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(readAll(folder_ / "resume"), "1\r\n");

    result = piped("printf 'Enter\\nEntr Esc'", "--keys-file - --trace trace.txt");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.output, "lantern play: standard input:2: unknown key 'Entr'\n");
    EXPECT_TRUE(readAll(folder_ / "trace.txt").ends_with("key 13\npage 1\n"));

    fs::remove(folder_ / "resume");
    writeAll(folder_ / "keys", "Enter Esc\n\nEntr\n");
    result = play("--keys-file keys");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.output, "lantern play: keys:3: unknown key 'Entr'\n");
    EXPECT_FALSE(fs::exists(folder_ / "resume"));

    fs::create_directories(folder_ / "folder");
    const std::string zeros(16, '\0');
    const struct {
        std::string arguments;
        std::string said;
    } unusable[] = {
        {"--keys-file folder", "lantern play: cannot read the key file folder: Is a directory\n"},
        {"--keys-file - <folder", "lantern play: cannot read the key file standard input: Is a directory\n"},
        {"--keys-file missing", "lantern play: cannot read the key file missing: No such file or directory\n"},
        {"--keys-file /dev/zero", "lantern play: /dev/zero:1: unknown key '" +
                                      [] {
                                          std::string shown;
                                          for (int i = 0; i < 16; ++i) shown += "\\x00";
                                          return shown;
                                      }() +
                                      "\xE2\x80\xA6'\n"},
    };
    for (const auto& c : unusable) {
        result = runProgram("{ " + lantern + " play " + c.arguments + "; }", folder_.string());
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_EQ(result.output, c.said);
        EXPECT_FALSE(fs::exists(folder_ / "resume")) << c.arguments;
    }
}

}  // namespace
}  // namespace lantern::testing
