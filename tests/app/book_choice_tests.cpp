// Which book `lantern` opens and where its bookmark goes, the key files of `play`, and
// the command line's forms, end to end with the real binary.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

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
        for (const std::string& name : bookPageNames()) std::ofstream(root_ / "book" / name) << "";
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

}  // namespace
}  // namespace lantern::testing
