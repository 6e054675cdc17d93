#include "app/book_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "support/scratch_folder.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;
using BookFoldersTest = testing::ScratchFolder;

std::optional<std::string> lookUp(const std::map<std::string, std::string>& table, const char* name) {
    const auto found = table.find(name);
    return found == table.end() ? std::nullopt : std::optional(found->second);
}

TEST_F(BookFoldersTest, ANamedBookMustBeAFolderWithPageZero) {
    fs::create_directories(folder_ / "book");
    write("book/0", "mainrect\r");
    fs::create_directories(folder_ / "empty");
    write("afile", "");
    struct Case {
        std::string named;
        std::string error;  // empty when the book opens
    };
    const std::string at = folder_.string() + "/";
    const Case cases[] = {
        {"book", ""},
        {"afile", at + "afile is a file, not a book folder"},
        {"missing", "no such book folder: " + at + "missing"},
        {"empty", at + "empty holds no page script \"0\": not a book folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto book = chooseBook(folder_ / c.named, "/", {}, error);
        EXPECT_EQ(book.has_value(), c.error.empty()) << c.named;
        EXPECT_EQ(error, c.error);
    }
    if (::geteuid() != 0) {  // root reads every folder
        fs::permissions(folder_ / "book", fs::perms::owner_all, fs::perm_options::remove);
        std::string error;
        EXPECT_FALSE(chooseBook(folder_ / "book", "/", {}, error).has_value());
        EXPECT_EQ(error, "cannot read the book folder " + at + "book: Permission denied");
        fs::permissions(folder_ / "book", fs::perms::owner_all, fs::perm_options::add);
    }
}

TEST_F(BookFoldersTest, WithoutANameTheCurrentFolderComesBeforeTheBundledBook) {
    fs::create_directories(folder_ / "here");
    fs::create_directories(folder_ / "bundled");
    write("bundled/0", "");
    write("here/help", "");  // not a numbered page: not a book
    std::string error;
    auto book = chooseBook(std::nullopt, folder_ / "here", {folder_ / "nowhere", folder_ / "bundled"}, error);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->folder, folder_ / "bundled");
    EXPECT_TRUE(book->bundled);
    // A book that lost its page "0" is still the author's book.
    write("here/12", "");
    book = chooseBook(std::nullopt, folder_ / "here", {folder_ / "bundled"}, error);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->folder, folder_ / "here");
    EXPECT_FALSE(book->bundled);
    EXPECT_FALSE(chooseBook(std::nullopt, folder_ / "bundled" / "none", {folder_ / "nowhere"}, error));
    EXPECT_EQ(error, "no page script \"0\" in this folder and no bundled book found; name a book folder");
}

TEST_F(BookFoldersTest, TheStateFolderIsUnderTheStateHomeNamedAfterTheBook) {
    static std::map<std::string, std::string> environment;
    const auto fromTable = [](const char* name) { return lookUp(environment, name); };
    environment = {{"XDG_STATE_HOME", "/xdg/state"}, {"HOME", "/home/reader"}};
    EXPECT_EQ(stateHomeFolder("/usr/share/lantern/book", fromTable), "/xdg/state/lantern/book");
    EXPECT_EQ(stateHomeFolder("/opt/tutorial/", fromTable), "/xdg/state/lantern/tutorial");
    environment = {{"XDG_STATE_HOME", "relative/state"}, {"HOME", "/home/reader"}};
    EXPECT_EQ(stateHomeFolder("/usr/share/lantern/book", fromTable), "/home/reader/.local/state/lantern/book");
    // A book folder this user may write to keeps its own bookmark.
    EXPECT_EQ(writableFilesFolder(folder_), folder_);
}

TEST_F(BookFoldersTest, TheBookmarkGoesToTheStateFolderMadeAtTheFirstWrite) {
    write("0", "page zero");
    BookFiles files({folder_, folder_ / "state" / "book"}, {"resume"});
    int error = 0;
    EXPECT_NE(files.openForReading("0", error), nullptr);
    EXPECT_EQ(files.openForReading("resume", error), nullptr);
    EXPECT_EQ(error, pc_error::kFileNotFound);
    EXPECT_EQ(files.replaceWhole("resume", "12\r\n"), 0);
    EXPECT_EQ(read("state/book/resume"), "12\r\n");
    EXPECT_FALSE(fs::exists(folder_ / "resume"));
    error = 0;
    EXPECT_NE(files.openForReading("resume", error), nullptr);

    // A state folder that cannot be made (a file is in the way) is a path not found.
    write("blocked", "");
    BookFiles blocked({folder_, folder_ / "blocked" / "book"}, {"resume"});
    EXPECT_EQ(blocked.replaceWhole("resume", "12\r\n"), pc_error::kPathNotFound);
}

}  // namespace
}  // namespace lantern
