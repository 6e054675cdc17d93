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
    EXPECT_EQ(manifest, nlohmann::json::parse(R"({"title": "Guide", "pages": ["0", "1", "help"]})"));

    // Published again over itself, after a page was changed.
    write("book/1", "new");
    ASSERT_TRUE(writeSite(request(folder_ / "site"), error)) << error;
    EXPECT_EQ(read("site/book/1"), "new");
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

}  // namespace
}  // namespace lantern::testing
