// `lantern check` as authors run it: exit codes, book folders, and --fix.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "page_interpreter/page_script.h"
#include "support/process.h"
#include "support/test_platform.h"
#include "support/scratch_folder.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::runLantern;

// A picture meant with CR LF line ends; saved by an editor with LF alone it draws nothing.
const std::string kMeantScript =
    "mainrect\r\ndraw\r\n10\r\n20\r\n300\r\n150\r\n\r\ntext\r\n20\r\n30\r\n200\r\n90\r\nTwo\r\nrows~\r\n";

std::string withoutCarriageReturns(std::string bytes) {
    std::erase(bytes, '\r');
    return bytes;
}

using CheckCommand = testing::ScratchFolder;

// The screen the interpreter draws from these bytes, on a cleared screen.
Bitmap rendering(const std::string& bytes) {
    testing::TestPlatform test;
    test.files.files["page"] = bytes;
    InterpreterState state;
    state.pageFile.name = "page";
    runPageScript(test.platform, state);
    return test.graphics.screen();
}

TEST_F(CheckCommand, ExitCodeTellsCleanFoundAndUnreadable) {
    write("clean", kMeantScript);
    write("faulty", "Draw\r\n");
    EXPECT_EQ(runLantern("check clean", folder_.string()).exitCode, 0);

    const auto found = runLantern("check clean faulty", folder_.string());
    EXPECT_EQ(found.exitCode, 1);
    EXPECT_EQ(found.output, "faulty:1:1: warning: \"Draw\" is not the keyword \"draw\" (keywords are "
                            "case-sensitive): the line and the lines after it are passed over\n");

    const auto unreadable = runLantern("check clean nothing-here", folder_.string());
    EXPECT_EQ(unreadable.exitCode, 2);
    EXPECT_THAT(unreadable.output, HasSubstr("cannot read nothing-here"));
}

// A file that fails to read gets one line that says why (exit 2), and the files after it
// are still checked.
TEST_F(CheckCommand, UnreadableFilesAreNamedWithTheReason) {
    write("faulty", "Draw\r\n");
    const auto result = runLantern("check /proc/self/mem faulty", folder_.string());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.output, HasSubstr("lantern check: cannot read /proc/self/mem: Input/output error\n"));
    EXPECT_THAT(result.output, HasSubstr("faulty:1:1: warning"));
}

// A script far larger than any page (20 MB, with lines longer than the reader's buffer) is
// streamed and checked to its end, every finding in its place.
TEST_F(CheckCommand, HugeScriptIsCheckedToItsEnd) {
    const std::string block = "Drw\r\n" + std::string(10000, 'x') + "\r\n\r\n";
    constexpr int kBlocks = 2000;
    std::string script;
    script.reserve(block.size() * kBlocks + 8);
    for (int i = 0; i < kBlocks; ++i) script += block;
    script += "\x1a" "tail";
    write("huge", script);

    const auto result = runLantern("check huge", folder_.string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 2 * kBlocks + 1);
    const int lastBlockLine = 3 * (kBlocks - 1) + 1;
    EXPECT_THAT(result.output, HasSubstr("huge:" + std::to_string(lastBlockLine) + ":1: warning: \"Drw\" is not a command"));
    EXPECT_THAT(result.output, HasSubstr("huge:" + std::to_string(lastBlockLine + 1) +
                                         ":81: warning: line is 10000 characters long"));
    EXPECT_THAT(result.output, HasSubstr("huge:" + std::to_string(3 * kBlocks + 1) +
                                         ":1: warning: byte 26 (Ctrl-Z) ends the script here: the 4 bytes"));
}

TEST_F(CheckCommand, BookFolderNeedsEveryPage) {
    write("0", "Draw\r\n");
    write("notes.txt", "Draw\r\n");  // not a page of the book: not read
    const auto result = runLantern("check", folder_.string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.output, HasSubstr("0:1:1: warning: \"Draw\""));
    // Without a book file it is the classic book, and the first missing page says so.
    EXPECT_THAT(result.output, HasSubstr("/1:1:1: error: the book has no page script \"1\" (a book without a book "
                                         "file is the classic book of pages 0 ... 72; give yours a book.toml"));
    EXPECT_THAT(result.output, HasSubstr("/72:1:1: error: the book has no page script \"72\"\n"));
    EXPECT_THAT(result.output, HasSubstr("/goto:1:1: error: the book has no page script \"goto\""));
    EXPECT_THAT(result.output, ::testing::Not(HasSubstr("notes.txt")));
}

TEST_F(CheckCommand, FixMakesTheScriptDrawWhatWasMeant) {
    const std::string saved = withoutCarriageReturns(kMeantScript);
    ASSERT_NE(rendering(saved), rendering(kMeantScript));
    write("5", saved);

    const auto result = runLantern("check --fix 5", folder_.string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("5: line ends rewritten as CR LF"));
    EXPECT_EQ(read("5"), kMeantScript);
    EXPECT_EQ(rendering(read("5")), rendering(kMeantScript));
    EXPECT_FALSE(fs::exists(folder_ / "5.new"));
}

TEST_F(CheckCommand, WithoutFixTheFileStaysAsItIs) {
    const std::string saved = withoutCarriageReturns(kMeantScript);
    write("5", saved);
    const auto result = runLantern("check 5", folder_.string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.output, HasSubstr("5:1:9: warning: line ends in a line feed without a carriage return"));
    EXPECT_EQ(read("5"), saved);
}

// --fix keeps what the file is: its mode and owner, and a link stays a link with its target
// rewritten; a link in a book that leads out of it is left alone and said.
TEST_F(CheckCommand, FixKeepsTheModeOwnerAndLinks) {
    const std::string saved = withoutCarriageReturns(kMeantScript);
    const auto modeOf = [](const fs::path& file) {
        struct stat status {};
        ::lstat(file.c_str(), &status);
        return status.st_mode & 07777;
    };
    write("5", saved);
    fs::permissions(folder_ / "5", fs::perms(0640));
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown((folder_ / "5").c_str(), 65534, 65534), 0);
    }
    fs::create_directories(folder_ / "private");
    write("private/6.txt", saved);
    fs::permissions(folder_ / "private/6.txt", fs::perms(0600));
    fs::create_symlink("private/6.txt", folder_ / "6");

    auto result = runLantern("check --fix 5 6", folder_.string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(read("5"), kMeantScript);
    EXPECT_EQ(modeOf(folder_ / "5"), 0640u);
    if (root) {
        struct stat status {};
        ::stat((folder_ / "5").c_str(), &status);
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
    }
    EXPECT_TRUE(fs::is_symlink(folder_ / "6"));
    EXPECT_EQ(read("private/6.txt"), kMeantScript);
    EXPECT_EQ(modeOf(folder_ / "private/6.txt"), 0600u);
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {  // no side file left
        EXPECT_FALSE(entry.path().filename().string().starts_with('.')) << entry.path();
    }

    // In a book folder: a link inside the book is fixed at its target, one out of it is not.
    fs::create_directories(folder_ / "book");
    write("book/0.txt", saved);
    fs::create_symlink("0.txt", folder_ / "book/0");
    write("outside", saved);
    fs::create_symlink("../outside", folder_ / "book/1");
    result = runLantern("check --fix book", folder_.string());
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_EQ(read("book/0.txt"), kMeantScript);
    EXPECT_EQ(read("outside"), saved);
    EXPECT_THAT(result.output, HasSubstr("lantern check: not rewritten: book/1 is a link to " +
                                         fs::canonical(folder_ / "outside").string() + ", outside the book\n"));
}

}  // namespace
}  // namespace lantern
