// `lantern publish` end to end, with a stand-in bundle: what goes into the site and what
// is said when something is missing.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/process.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;

void writeAll(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The files of a web bundle as the web build makes it: the page's files of
// frontends/web/site/ and the viewer.
std::set<std::string> bundleFiles() {
    std::set<std::string> files = {"lantern.js", "lantern.wasm"};
    for (const auto& entry : fs::directory_iterator(fs::path(LANTERN_SOURCE_DIR) / "frontends/web/site"))
        files.insert(entry.path().filename().string());
    return files;
}

class PublishCommand : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("lantern_publish_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "my book");
        fs::create_directories(root_ / "bundle");
        fs::create_directories(root_ / "empty");
        for (const std::string& name : bundleFiles()) writeAll(root_ / "bundle" / name, name);
        for (const char* page : {"0", "2", "10", "help", "goto"}) writeAll(root_ / "my book" / page, "");
        // What the program writes and what an author keeps beside the pages stays home.
        for (const char* other : {"resume", "LPT1", ".notes", "0.png"}) writeAll(root_ / "my book" / other, "x");
    }
    void TearDown() override { fs::remove_all(root_); }

    // The book lacks most of the classic book's pages: what goes into the site is tested with
    // --force, which publishes it all the same.
    ProcessResult publish(const std::string& arguments) {
        return runLantern("publish --force " + arguments, root_.string());
    }

    fs::path root_;
};

TEST_F(PublishCommand, WritesTheBundleThePagesAndAManifestInPageOrder) {
    const ProcessResult result = publish("'my book' -o site --bundle bundle");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("python3 -m http.server -d site"), std::string::npos) << result.output;
    for (const std::string& name : bundleFiles()) EXPECT_EQ(readAll(root_ / "site" / name), name);
    const nlohmann::json manifest = nlohmann::json::parse(readAll(root_ / "site/book/manifest.json"));
    EXPECT_EQ(manifest["title"], "my book");
    EXPECT_EQ(manifest["pages"], nlohmann::json::parse(R"(["0", "2", "10", "goto", "help"])"));
    for (const char* other : {"resume", "LPT1", ".notes", "0.png"}) EXPECT_FALSE(fs::exists(root_ / "site/book" / other));
}

TEST_F(PublishCommand, SaysWhatIsMissing) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* said;
    };
    const Case cases[] = {
        {"'my book'", 2, "--output is required"},
        {"nowhere -o site --bundle bundle", 2, "nowhere"},
        {"'my book' -o site --bundle empty", 1, "holds no web bundle"},
    };
    for (const Case& c : cases) {
        const ProcessResult result = publish(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
        EXPECT_NE(result.output.find(c.said), std::string::npos) << result.output;
    }
    EXPECT_FALSE(fs::exists(root_ / "site"));
}

// A file beside the pages, a link to one outside the book among them: neither goes into the
// site, and each is said.
TEST_F(PublishCommand, OnlyThePagesGoOutNothingThroughALinkOutOfTheBook) {
    fs::create_symlink("/etc/passwd", root_ / "my book/credits.txt");
    fs::create_symlink("/etc/passwd", root_ / "my book/1");
    const ProcessResult result = publish("'my book' -o site --bundle bundle");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("lantern publish: left out 'credits.txt': not a page script\n"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("lantern publish: left out '1': a link that leads out of the book\n"),
              std::string::npos)
        << result.output;
    EXPECT_FALSE(fs::exists(root_ / "site/book/credits.txt"));
    EXPECT_FALSE(fs::exists(root_ / "site/book/1"));
    EXPECT_EQ(nlohmann::json::parse(readAll(root_ / "site/book/manifest.json"))["pages"],
              nlohmann::json::parse(R"(["0", "2", "10", "goto", "help"])"));
}

TEST_F(PublishCommand, AnEmptySiteIsAUsageError) {
    writeAll(root_ / "index.html", "mine");
    const ProcessResult result = publish("'my book' -o '' --bundle bundle");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.output.substr(0, result.output.find('\n')), "lantern publish: -o needs a folder name");
    EXPECT_EQ(readAll(root_ / "index.html"), "mine");
    EXPECT_FALSE(fs::exists(root_ / "book"));
}

// A page its reader may not read is named with the reason, and nothing is written; a file
// beside the pages is not read at all. Run as another user when the tests run as root, who
// may read anything.
TEST_F(PublishCommand, APageThatCannotBeReadIsNamedAndNothingIsWritten) {
    writeAll(root_ / "my book/credits.txt", "private");
    fs::permissions(root_ / "my book/credits.txt", fs::perms::owner_write);
    fs::permissions(root_, fs::perms::all);
    const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const auto publishAsUser = [&] {
        return runProgram(asUser + LANTERN_BINARY + " publish --force 'my book' -o site --bundle bundle",
                          root_.string());
    };
    ProcessResult result = publishAsUser();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("left out 'credits.txt': not a page script"), std::string::npos) << result.output;
    fs::remove_all(root_ / "site");

    fs::permissions(root_ / "my book/2", fs::perms::owner_write);
    result = publishAsUser();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("my book/2: Permission denied\n"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("cannot write"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(root_ / "site"));
}

}  // namespace
}  // namespace lantern::testing
