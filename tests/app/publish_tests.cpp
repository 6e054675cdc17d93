// `lantern publish` end to end, with a stand-in bundle: what goes into the site and what
// is said when something is missing.

#include <gtest/gtest.h>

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

    ProcessResult publish(const std::string& arguments) { return runLantern("publish " + arguments, root_.string()); }

    fs::path root_;
};

TEST_F(PublishCommand, WritesTheBundleThePagesAndAManifestInPageOrder) {
    const ProcessResult result = publish("'my book' -o site --bundle bundle");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("python3 -m http.server -d site"), std::string::npos) << result.output;
    for (const std::string& name : bundleFiles()) EXPECT_EQ(readAll(root_ / "site" / name), name);
    EXPECT_EQ(nlohmann::json::parse(readAll(root_ / "site/book/manifest.json")),
              nlohmann::json::parse(R"({"title": "my book", "pages": ["0", "2", "10", "goto", "help"]})"));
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

}  // namespace
}  // namespace lantern::testing
