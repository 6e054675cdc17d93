// Which book `lantern` opens and where its bookmark goes, the key files of `play`, and
// the command line's forms, end to end with the real binary.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/process.h"
#include "support/scratch_folder.h"
#include "viewer/book_layout.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// An empty folder to run in, a state home of its own, and a tiny book beside them.
class BookChoice : public ScratchFolder {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "empty");
        fs::create_directories(root_ / "book");
        for (const std::string& name : bookPageNames(classicBook())) std::ofstream(root_ / "book" / name) << "";
        setenv("XDG_STATE_HOME", (root_ / "state").c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_STATE_HOME"); }
    ProcessResult run(const std::string& arguments) { return runLantern(arguments, (root_ / "empty").string()); }

    const fs::path root_ = folder_;
};

TEST_F(BookChoice, ABookThatIsNoBookIsOneLineAndExit2) {
    std::ofstream(root_ / "afile") << "";
    fs::create_directories(root_ / "nopages");
    const std::string at = root_.string() + "/";
    const std::pair<std::string, std::string> cases[] = {
        {"afile", at + "afile is a file, not a book folder\n"},
        {"missing", "no such book folder: " + at + "missing\n"},
        {"nopages", at + "nopages holds no page script \"0\": not a book folder\n"},
    };
    for (const auto& [name, why] : cases) {
        for (const std::string command : {"--where ", "--where --book ", "play --keys Esc ", "sheet "}) {
            const ProcessResult result = run(command + at + name);
            EXPECT_EQ(result.exitCode, 2) << command << name;
            const std::string who = command.starts_with("play") ? "lantern play: "
                                    : command.starts_with("sheet") ? "lantern sheet: " : "lantern: ";
            EXPECT_EQ(result.output, who + why) << command << name;
        }
    }
    EXPECT_FALSE(fs::exists(root_ / "state"));
    EXPECT_EQ(run("--where " + at + "book --book " + at + "book").exitCode, 2);
}

TEST_F(BookChoice, FromAnEmptyFolderTheBundledBookOpensWithItsBookmarkInTheStateFolder) {
    const fs::path bundled = fs::path(LANTERN_SOURCE_DIR) / "book";
    const fs::path state = root_ / "state" / "lantern" / "book";
    const ProcessResult where = run("--where");
    EXPECT_EQ(where.exitCode, 0);
    EXPECT_EQ(where.output, "book: " + fs::canonical(bundled).string() + "\nbookmark and printout: " +
                                state.string() + "\n");
    EXPECT_FALSE(fs::exists(state));  // made when first written to

    const ProcessResult played = run("play --keys 'Enter Esc'");
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(readAll(state / "resume"), "1\r\n");
    EXPECT_FALSE(fs::exists(bundled / "resume"));
    EXPECT_TRUE(fs::is_empty(root_ / "empty"));

    // The bundled book named on the command line is still the bundled book.
    EXPECT_EQ(run("play " + bundled.string() + " --keys 'Enter Enter Esc'").exitCode, 0);
    EXPECT_EQ(readAll(state / "resume"), "2\r\n");
    EXPECT_FALSE(fs::exists(bundled / "resume"));

    // A book named on the command line that its reader may write to keeps its own, also
    // when named before the command.
    EXPECT_EQ(run("play " + (root_ / "book").string() + " --keys Esc").exitCode, 0);
    EXPECT_EQ(readAll(root_ / "book" / "resume"), "0\r\n");
    EXPECT_EQ(run("--book " + (root_ / "book").string() + " play --keys 'Enter Esc'").exitCode, 0);
    EXPECT_EQ(readAll(root_ / "book" / "resume"), "1\r\n");
}

TEST_F(BookChoice, AStateFolderThatCannotBeMadeGetsTheWriteProtectedMessage) {
    std::ofstream(root_ / "state") << "";  // a file where the folder would go
    const ProcessResult played = run("play --keys 'Enter Esc' --trace " + (root_ / "trace").string());
    EXPECT_EQ(played.exitCode, 0) << played.output;
    const std::string trace = readAll(root_ / "trace");
    EXPECT_THAT(trace, HasSubstr("key 27\ndelay 5000\n"));
    EXPECT_TRUE(trace.ends_with("exit 0\n")) << trace;
}

TEST_F(BookChoice, AKeyFileOfAMegabytePlaysAndStandardInputToo) {
    const fs::path keys = root_ / "keys";
    {
        std::ofstream out(keys, std::ios::binary);
        out << "# a long walk along the menu bar\n";
        while (out.tellp() < 1'000'000) out << "Right Left   # along the menu bar and back again, as a reader might\n";
        out << "Enter #27\n";
    }
    const std::string book = (root_ / "book").string();
    const ProcessResult played = run("play " + book + " --keys-file " + keys.string());
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(readAll(root_ / "book" / "resume"), "1\r\n");

    // "-" reads standard input; runLantern's own </dev/null would come after, so popen here.
    const std::string command = "printf 'Esc' | " + std::string(LANTERN_BINARY) + " play --book=" + book +
                                " --keys-file - 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(readAll(root_ / "book" / "resume"), "0\r\n");

    std::ofstream(keys, std::ios::binary) << "Enter\n# fine\nEntr # not a key\n";
    const ProcessResult bad = run("play " + book + " --keys-file " + keys.string());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.output, "lantern play: " + keys.string() + ":3: unknown key 'Entr'\n");
    EXPECT_EQ(run("play " + book + " --keys-file " + (root_ / "nokeys").string()).exitCode, 2);
    EXPECT_EQ(run("play " + book + " --keys Esc --keys-file " + keys.string()).exitCode, 2);
}

TEST_F(BookChoice, EveryCommandHasHelpAndTakesOptionsWithEquals) {
    for (const std::string command : {"", "render", "play", "check", "sheet", "preview"}) {
        const ProcessResult help = run(command + " --help");
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_THAT(help.output, HasSubstr("usage: lantern" + (command.empty() ? "" : " " + command))) << command;
    }
    const std::string book = (root_ / "book").string();
    EXPECT_EQ(run("play --book=" + book + " --keys=Esc").exitCode, 0);
    EXPECT_EQ(run("render --output=" + (root_ / "0.png").string() + " " + book + "/0").exitCode, 0);
    EXPECT_TRUE(fs::exists(root_ / "0.png"));
    const ProcessResult missing = run("play --book");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_THAT(missing.output, HasSubstr("--book"));
}

// Makes a book folder not the reader's: another user's when the tests run as root (who
// may write anywhere), else read-only.
void makeSomeoneElses(const fs::path& book) {
    if (::geteuid() == 0) {
        for (const auto& entry : fs::recursive_directory_iterator(book))
            ASSERT_EQ(::lchown(entry.path().c_str(), 4242, 4242), 0);
        ASSERT_EQ(::chown(book.c_str(), 4242, 4242), 0);
    } else {
        fs::permissions(book, fs::perms::owner_write, fs::perm_options::remove);
    }
}

// Two books of one name that the reader may not write keep their bookmarks in state
// folders of their own: quit A on page 5, B on 2, and RESUME in A opens page 5.
TEST_F(BookChoice, TwoBooksOfOneNameKeepTheirBookmarksApart) {
    const fs::path a = root_ / "a" / "mybook", b = root_ / "b" / "mybook";
    for (const fs::path& book : {a, b}) {
        fs::create_directories(book);
        for (const std::string& name : bookPageNames(classicBook())) std::ofstream(book / name) << "";
        makeSomeoneElses(book);
    }
    const std::string whereA = run("--where " + a.string()).output, whereB = run("--where " + b.string()).output;
    const std::string stateOf = "bookmark and printout: " + (root_ / "state" / "lantern").string() + "/mybook-";
    EXPECT_THAT(whereA, HasSubstr(stateOf));
    EXPECT_THAT(whereB, HasSubstr(stateOf));
    EXPECT_NE(whereA, whereB);

    EXPECT_EQ(run("play " + a.string() + " --keys 'Enter Enter Enter Enter Enter Esc'").exitCode, 0);
    EXPECT_EQ(run("play " + b.string() + " --keys 'Enter Enter Esc'").exitCode, 0);
    const fs::path trace = root_ / "trace";
    EXPECT_EQ(run("play " + a.string() + " --keys 'Right Enter Esc' --trace " + trace.string()).exitCode, 0);
    EXPECT_THAT(readAll(trace), HasSubstr("page 5\n"));
    EXPECT_FALSE(fs::exists(a / "resume"));
    EXPECT_FALSE(fs::exists(b / "resume"));
}

// Another user, with no home and no account: no state folder at all (never a shared
// temporary one), which --where says with exit 2 and a run says as for a write-protected
// disk; a state home the user may not reach, or a state folder of someone else's, the same.
TEST_F(BookChoice, WithoutAStateFolderOfItsOwnNothingIsKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
    const std::string book = (root_ / "book").string();
    const std::string asStranger = "setpriv --reuid 4242 --regid 4242 --clear-groups env -u HOME ";
    const std::string lantern = std::string(LANTERN_BINARY) + " ";

    ProcessResult where = runProgram(asStranger + "-u XDG_STATE_HOME " + lantern + "--where " + book);
    EXPECT_EQ(where.exitCode, 2);
    EXPECT_EQ(where.output, "lantern: no folder for the bookmark and printout of " + book +
                                ": neither XDG_STATE_HOME nor HOME is set, and the account has no home\n");
    const fs::path trace = root_ / "trace";
    std::ofstream(trace) << "";
    ASSERT_EQ(::chown(trace.c_str(), 4242, 4242), 0);
    const ProcessResult played = runProgram(asStranger + "-u XDG_STATE_HOME " + lantern + "play " + book +
                                            " --keys 'Enter Esc' --trace " + trace.string());
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_THAT(played.output, HasSubstr("the bookmark is not kept"));
    EXPECT_THAT(readAll(trace), HasSubstr("key 27\ndelay 5000\n"));  // the write-protected message
    EXPECT_FALSE(fs::exists(root_ / "book" / "resume"));

    // A state home the user may not reach.
    fs::create_directories(root_ / "private");
    fs::permissions(root_ / "private", fs::perms::owner_all);
    where = runProgram(asStranger + "XDG_STATE_HOME=" + (root_ / "private" / "x").string() + " " + lantern +
                       "--where " + book);
    EXPECT_EQ(where.exitCode, 2);
    EXPECT_THAT(where.output, HasSubstr("Permission denied"));

    // Lantern's folder in a shared state home, made by someone else.
    fs::create_directories(root_ / "shared" / "lantern");
    fs::permissions(root_ / "shared", fs::perms::all | fs::perms::sticky_bit);
    where =
        runProgram(asStranger + "XDG_STATE_HOME=" + (root_ / "shared").string() + " " + lantern + "--where " + book);
    EXPECT_EQ(where.exitCode, 2);
    EXPECT_THAT(where.output, HasSubstr((root_ / "shared" / "lantern").string() + " belongs to someone else"));
}

}  // namespace
}  // namespace lantern::testing
