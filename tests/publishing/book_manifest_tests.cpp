// Which files of a book a site carries, in which order, and the manifest that names them as
// the web page reads it.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "publishing/book_manifest.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Which names of a book folder a site carries, which it leaves out with a word and which
// without one (what the program writes there itself, hidden files), and which the page takes.
TEST(BookManifest, OnlyPageScriptsArePublishedAndThePageTakesEveryOne) {
    const BookLayout classic = classicBook();
    for (const char* page : {"0", "7", "72", "help", "goto", "book.toml"}) {
        EXPECT_TRUE(isPublishedName(page, classic)) << page;
        EXPECT_TRUE(pageTakesName(page)) << page;
    }
    for (const char* other : {"73", "07", "-1", "credits.txt", "Help", "old\\notes.txt", "0.png", "", "."})
        EXPECT_FALSE(isPublishedName(other, classic)) << other;
    // The pages are the layout's: a book of five pages publishes no page "5".
    BookLayout five = classicBook();
    five.lastPage = 4;
    EXPECT_TRUE(isPublishedName("4", five));
    EXPECT_FALSE(isPublishedName("5", five));
    for (const char* silent : {"resume", "LPT1", "resume.123-0.new", "LPT1.9-2.new", ".notes", ".git"})
        EXPECT_TRUE(isLeftOutSilently(silent)) << silent;
    for (const char* said : {"credits.txt", "resumes", "resume.txt", "LPT1.bak", "73"})
        EXPECT_FALSE(isLeftOutSilently(said)) << said;
    // As frontends/web/site/book-files.js tests a manifest's names.
    for (const char* refused : {"", ".", "..", "old\\notes.txt", "a/b", "/", "\\"})
        EXPECT_FALSE(pageTakesName(refused)) << refused;
    // The page's own test, which pageTakesName follows: a change there must come here too.
    std::ifstream page(fs::path(LANTERN_SOURCE_DIR) / "frontends/web/site/book-files.js");
    const std::string script{std::istreambuf_iterator<char>(page), std::istreambuf_iterator<char>()};
    EXPECT_NE(script.find(R"(/^[^/\\]+$/.test(n) && n !== '.' && n !== '..')"), std::string::npos);
}

TEST(BookManifest, ReadingOrderIsNumbersThenNames) {
    std::vector<std::string> names = {"10", "help", "2", "0", "goto", "1"};
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return readsBefore(a, b); });
    EXPECT_EQ(names, (Names{"0", "1", "2", "10", "goto", "help"}));
}

TEST(ManifestJson, ReadsBackAsTheTitleAndPagesWhateverTheyHold) {
    const Names pages = {"0", "1", "a \"quoted\" name", "back\\slash", "tab\there", "\xc3\xa9t\xc3\xa9"};
    const nlohmann::json read = nlohmann::json::parse(manifestJson({"My \"Book\"\n"}, pages));
    EXPECT_EQ(read["title"], "My \"Book\"\n");
    EXPECT_EQ(read["pages"].get<Names>(), pages);
    // A title that is no UTF-8 is still a valid manifest, its bad byte replaced.
    const nlohmann::json latin1 = nlohmann::json::parse(manifestJson({"caf\xe9"}, {"0"}));
    EXPECT_EQ(latin1["title"], "caf\xef\xbf\xbd");
}

TEST(ManifestJson, CarriesTheLayoutInTheBookFilesWords) {
    const nlohmann::json classic = nlohmann::json::parse(manifestJson({"Guide"}, {"0"}));
    EXPECT_EQ(classic["language"], "en");
    EXPECT_EQ(classic["layout"]["last_page"], 72);
    EXPECT_EQ(classic["layout"]["order"], nlohmann::json({{"first_page", 53}, {"last_page", 72}}));
    // The digits in the order the viewer compares them: "1" first in the classic book.
    EXPECT_EQ(classic["layout"]["index"][0], nlohmann::json::array({"1", 1}));
    EXPECT_EQ(classic["layout"]["index"][9], nlohmann::json::array({"0", 53}));

    BookLayout small{4, std::nullopt, {{'0', 2}}};
    const nlohmann::json read = nlohmann::json::parse(manifestJson({"Small", "fr", small}, {"0"}));
    EXPECT_EQ(read["language"], "fr");
    EXPECT_FALSE(read["layout"].contains("order"));
    EXPECT_EQ(read["layout"]["index"], nlohmann::json::parse(R"([["0", 2]])"));
}

TEST(BookTitle, IsTheFolderName) {
    for (const char* book : {"guide", "guide/", "./guide/.", "/somewhere/guide", "x/../guide"})
        EXPECT_EQ(bookTitle(book), "guide") << book;
}

}  // namespace
}  // namespace lantern::testing
