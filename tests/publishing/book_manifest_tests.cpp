// Which files of a book a site carries, in which order, and the manifest that names them as
// the web page reads it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "publishing/book_manifest.h"
#include "support/scratch_folder.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class BookManifest : public ScratchFolder {};

TEST_F(BookManifest, NumberedPagesInOrderThenTheOthersByNameWithoutWhatTheProgramWrites) {
    for (const char* page : {"10", "help", "2", "0", "goto", "1", "extra"}) write(page, "");
    // The bookmark, the printout, an author's hidden file and pictures stay home; so does a folder.
    for (const char* other : {"resume", "LPT1", ".notes", "0.png"}) write(other, "x");
    fs::create_directories(folder_ / "drafts");
    std::error_code error;
    const BookFileNames names = readerFileNames(folder_, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(names.pages, (Names{"0", "1", "2", "10", "extra", "goto", "help"}));
    EXPECT_TRUE(names.unreadable.empty());
}

TEST_F(BookManifest, ANameThatIsNoUtf8IsLeftOutAndSaid) {
    write("0", "");
    write("caf\xe9", "");  // Latin-1, as an old disk might hold it
    std::error_code error;
    const BookFileNames names = readerFileNames(folder_, error);
    EXPECT_EQ(names.pages, Names{"0"});
    EXPECT_EQ(names.unreadable, Names{"caf\xe9"});
}

TEST_F(BookManifest, AFolderThatCannotBeReadIsAnError) {
    std::error_code error;
    readerFileNames(folder_ / "missing", error);
    EXPECT_TRUE(error);
}

TEST(ManifestJson, ReadsBackAsTheTitleAndPagesWhateverTheyHold) {
    const Names pages = {"0", "1", "a \"quoted\" name", "back\\slash", "tab\there", "\xc3\xa9t\xc3\xa9"};
    const nlohmann::json read = nlohmann::json::parse(manifestJson("My \"Book\"\n", pages));
    EXPECT_EQ(read["title"], "My \"Book\"\n");
    EXPECT_EQ(read["pages"].get<Names>(), pages);
    // A title that is no UTF-8 is still a valid manifest, its bad byte replaced.
    const nlohmann::json latin1 = nlohmann::json::parse(manifestJson("caf\xe9", {"0"}));
    EXPECT_EQ(latin1["title"], "caf\xef\xbf\xbd");
}

TEST(BookTitle, IsTheFolderName) {
    for (const char* book : {"guide", "guide/", "./guide/.", "/somewhere/guide", "x/../guide"})
        EXPECT_EQ(bookTitle(book), "guide") << book;
}

}  // namespace
}  // namespace lantern::testing
