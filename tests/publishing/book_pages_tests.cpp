// What of a book folder is opened for a site: its page scripts, through no link that leaves
// the book and from no pipe or folder under a page's name; the rest said and left out.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <map>

#include "publishing/book_pages.h"
#include "support/scratch_folder.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class BookPages : public ScratchFolder {
protected:
    void SetUp() override {
        fs::create_directories(book_);
        fs::create_directories(folder_ / "outside");
        write("outside/secret", "root:x:0:0");
        for (const char* page : {"0", "1", "10", "help"}) write(std::string("book/") + page, page);
    }
    std::optional<lantern::BookPages> open() {
        std::string error;
        auto pages = openBookPages(book_, classicBook(), error);
        EXPECT_TRUE(pages) << error;
        return pages;
    }
    static std::string contents(int fd) {
        std::string bytes(64, '\0');
        bytes.resize(size_t(std::max<ssize_t>(0, ::pread(fd, bytes.data(), bytes.size(), 0))));
        return bytes;
    }
    const fs::path book_ = folder_ / "book";
};

TEST_F(BookPages, OnlyPageScriptsInReadingOrderTheRestSaid) {
    for (const char* other :
         {"credits.txt", "73", "old\\notes.txt", "caf\xe9", "resume", "LPT1", ".notes", "resume.77-0.new"})
        write(std::string("book/") + other, "x");
    fs::create_directories(book_ / "drafts");
    const auto pages = open();
    ASSERT_TRUE(pages);
    Names published;
    for (const BookPage& page : pages->pages) published.push_back(page.name);
    EXPECT_EQ(published, (Names{"0", "1", "10", "help"}));
    EXPECT_EQ(contents(pages->pages[2].file.get()), "10");
    Names leftOut;
    for (const LeftOutFile& file : pages->leftOut) {
        leftOut.push_back(file.name);
        EXPECT_EQ(file.reason, file.name == "73" ? "a page past the book's last page" : "not a page script")
            << file.name;
    }
    EXPECT_EQ(leftOut, (Names{"73", "caf\xe9", "credits.txt", "drafts", "old\\notes.txt"}));
}

// A link under a page's name is followed only while it stays in the book; a pipe there is
// left out at once (reading it would wait for ever), as a folder is.
TEST_F(BookPages, NoLinkOutOfTheBookNoPipeNoFolder) {
    fs::create_symlink("0", book_ / "goto");  // inside: published with page 0's bytes
    fs::create_symlink("../outside/secret", book_ / "2");
    fs::create_symlink(folder_ / "outside/secret", book_ / "3");
    fs::create_symlink(book_ / "0", book_ / "4");  // inside, but by a path from the root
    fs::create_symlink("/dev/zero", book_ / "5");
    fs::create_symlink("missing", book_ / "6");
    ASSERT_EQ(::mkfifo((book_ / "7").c_str(), 0600), 0);
    fs::create_directories(book_ / "8");
    fs::create_symlink("../book/../outside/secret", book_ / "9");
    const auto pages = open();
    ASSERT_TRUE(pages);
    Names published;
    for (const BookPage& page : pages->pages) published.push_back(page.name);
    EXPECT_EQ(published, (Names{"0", "1", "10", "goto", "help"}));
    EXPECT_EQ(contents(pages->pages[3].file.get()), "0");
    std::map<std::string, std::string> leftOut;
    for (const LeftOutFile& file : pages->leftOut) leftOut[file.name] = file.reason;
    const std::map<std::string, std::string> expected = {
        {"2", "a link that leads out of the book"},
        {"3", "a link that leads out of the book"},
        {"4", "a link that leads out of the book"},
        {"5", "a link that leads out of the book"},
        {"6", "a link to nothing"},
        {"7", "not a regular file"},
        {"8", "a folder"},
        {"9", "a link that leads out of the book"},
    };
    EXPECT_EQ(leftOut, expected);
}

TEST_F(BookPages, ABookThatCannotBeReadIsAnErrorNamingIt) {
    std::string error;
    EXPECT_FALSE(openBookPages(folder_ / "missing", classicBook(), error));
    EXPECT_EQ(error, "cannot read '" + (folder_ / "missing").string() + "': No such file or directory");
}

}  // namespace
}  // namespace lantern::testing
