// The site a book is published as: the bundle's files beside index.html, the pages and the
// manifest under book/, and one line when it cannot be written.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "publishing/web_site.h"
#include "support/scratch_folder.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;

class WebSite : public ScratchFolder {
protected:
    void SetUp() override {
        fs::create_directories(folder_ / "bundle");
        fs::create_directories(folder_ / "book");
        for (const char* name : kWebBundleEntryFiles) write(std::string("bundle/") + name, name);
        for (const char* page : {"0", "1", "help"}) write(std::string("book/") + page, page);
    }
    SiteRequest request(const fs::path& site) { return {folder_ / "book", folder_ / "bundle", site, "Guide"}; }
};

TEST_F(WebSite, HoldsTheBundleThePagesAndTheManifest) {
    std::string error;
    const auto published = writeSite(request(folder_ / "site"), error);
    ASSERT_TRUE(published) << error;
    EXPECT_EQ(published->pages, (std::vector<std::string>{"0", "1", "help"}));
    for (const char* name : kWebBundleEntryFiles) EXPECT_EQ(read(std::string("site/") + name), name);
    EXPECT_EQ(read("site/book/help"), "help");
    const nlohmann::json manifest = nlohmann::json::parse(read("site/book/manifest.json"));
    EXPECT_EQ(manifest["title"], "Guide");
    EXPECT_EQ(manifest["pages"], nlohmann::json::parse(R"(["0", "1", "help"])"));
    EXPECT_EQ(manifest["layout"]["last_page"], 72);

    // The service worker's list: every file but its own, under a version of their content.
    const auto siteFiles = [&] {
        const std::string script = read("site/site-files.js");
        return nlohmann::json::parse(script.substr(script.find('{'), script.rfind('}') - script.find('{') + 1));
    };
    const nlohmann::json first = siteFiles();
    EXPECT_EQ(first["files"], nlohmann::json::parse(R"(["index.html", "lantern.js", "lantern.wasm", "book/0",
        "book/1", "book/help", "book/manifest.json", "manifest.webmanifest"])"));
    EXPECT_EQ(nlohmann::json::parse(read("site/manifest.webmanifest"))["name"], "Guide");

    // Published again over itself: the same version; after a page was changed, a new one.
    ASSERT_TRUE(writeSite(request(folder_ / "site"), error)) << error;
    EXPECT_EQ(siteFiles()["version"], first["version"]);
    write("book/1", "new");
    ASSERT_TRUE(writeSite(request(folder_ / "site"), error)) << error;
    EXPECT_EQ(read("site/book/1"), "new");
    EXPECT_NE(siteFiles()["version"], first["version"]);
}

TEST_F(WebSite, ABundleMissingAFileIsNoBundle) {
    EXPECT_TRUE(holdsWebBundle(folder_ / "bundle"));
    fs::remove(folder_ / "bundle/lantern.wasm");
    EXPECT_FALSE(holdsWebBundle(folder_ / "bundle"));
    EXPECT_FALSE(holdsWebBundle(folder_ / "nowhere"));
}

TEST_F(WebSite, ASiteThatCannotBeWrittenIsOneLine) {
    write("afile", "");
    std::string error;
    EXPECT_FALSE(writeSite(request(folder_ / "afile/site"), error));
    EXPECT_NE(error.find("cannot write '" + (folder_ / "afile/site").string() + "'"), std::string::npos) << error;
}

// Links planted in a site published before: the files are replaced, never written through;
// a link for the pages' folder becomes a folder; a link for the site itself is refused.
TEST_F(WebSite, LinksInTheSiteAreReplacedNeverWrittenThrough) {
    fs::create_directories(folder_ / "site/book");
    fs::create_directories(folder_ / "elsewhere");
    write("victim", "precious");
    fs::create_symlink(folder_ / "victim", folder_ / "site/index.html");
    fs::create_symlink("../../victim", folder_ / "site/book/0");
    std::string error;
    ASSERT_TRUE(writeSite(request(folder_ / "site"), error)) << error;
    EXPECT_EQ(read("victim"), "precious");
    EXPECT_FALSE(fs::is_symlink(folder_ / "site/index.html"));
    EXPECT_EQ(read("site/index.html"), "index.html");
    EXPECT_EQ(read("site/book/0"), "0");

    fs::remove_all(folder_ / "site/book");
    write("elsewhere/1", "theirs");
    fs::create_symlink(folder_ / "elsewhere", folder_ / "site/book");
    const auto published = writeSite(request(folder_ / "site"), error);
    ASSERT_TRUE(published) << error;
    EXPECT_TRUE(published->replacedPagesLink);
    EXPECT_FALSE(fs::is_symlink(folder_ / "site/book"));
    EXPECT_EQ(read("site/book/1"), "1");
    EXPECT_EQ(read("elsewhere/1"), "theirs");
    EXPECT_FALSE(fs::exists(folder_ / "elsewhere/manifest.json"));

    for (const char* named : {"linked", "linked/", "linked/."}) {
        fs::create_symlink(folder_ / "elsewhere", folder_ / "linked");
        EXPECT_FALSE(writeSite(request(folder_ / named), error)) << named;
        EXPECT_EQ(error, "'" + (folder_ / "linked").string() + "' is a symbolic link; publish to the folder itself");
        EXPECT_FALSE(fs::exists(folder_ / "elsewhere/index.html"));
        fs::remove(folder_ / "linked");
    }
    // Nothing is left beside the files it wrote.
    for (const auto& entry : fs::directory_iterator(folder_ / "site/book"))
        EXPECT_FALSE(entry.path().filename().string().starts_with('.')) << entry.path();
}

// Whatever the book holds, the manifest names only files the page takes, so the site opens.
TEST_F(WebSite, TheManifestNamesOnlyPagesThePageTakes) {
    write("book/old\\notes.txt", "");
    write("book/credits.txt", "");
    std::string error;
    const auto published = writeSite(request(folder_ / "site"), error);
    ASSERT_TRUE(published) << error;
    ASSERT_EQ(published->leftOut.size(), 2u);
    EXPECT_EQ(published->leftOut[1].name, "old\\notes.txt");
    const nlohmann::json manifest = nlohmann::json::parse(read("site/book/manifest.json"));
    EXPECT_EQ(manifest["pages"], nlohmann::json::parse(R"(["0", "1", "help"])"));
    EXPECT_FALSE(fs::exists(folder_ / "site/book/old\\notes.txt"));
}

}  // namespace
}  // namespace lantern::testing
