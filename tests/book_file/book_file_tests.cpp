// The book file read into a book: what it says, the classic book without it, and one error
// with its line and column for each kind of mistake.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "book_file/book_file.h"
#include "support/test_platform.h"

namespace lantern {
namespace {

TEST(BookFile, AFiveBookFileGivesItsOwnLayout) {
    const BookFileRead read = parseBookFile(R"(title = "Five"
author = "Ada Author"
language = "de-CH"
last_page = 4

[index]
1 = 1
"3" = 4
0 = 0
)",
                                            "folder");
    ASSERT_TRUE(read.book) << read.errors.front().message;
    const BookInfo& book = *read.book;
    EXPECT_EQ(book.title, "Five");
    EXPECT_EQ(book.author, "Ada Author");
    EXPECT_EQ(book.language, "de-CH");
    EXPECT_TRUE(book.fromBookFile);
    EXPECT_EQ(book.layout.lastPage, 4);
    // There is no [order] table, so the pages are not ordered.
    EXPECT_FALSE(book.layout.orderPages);
    // Compared as the classic digits are: 1 to 9, then 0.
    EXPECT_EQ(book.layout.indexDigits, (std::vector<IndexDigit>{{'1', 1}, {'3', 4}, {'0', 0}}));
    // This is looked up by the index digit 3, since indexDigits holds only three entries.
    EXPECT_EQ(book.indexDigitPlaces[3], (BookFilePlace{8, 7}));
    EXPECT_EQ(book.lastPagePlace, (BookFilePlace{4, 13}));
}

TEST(BookFile, OnlyTheLastPageIsRequired) {
    // Without a title or language, the title falls back to the folder name passed in and the
    // language to en. The layout has last page 0, no order and no index digits.
    const BookFileRead read = parseBookFile("last_page = 0\n", "my book");
    ASSERT_TRUE(read.book);
    EXPECT_EQ(read.book->title, "my book");
    EXPECT_EQ(read.book->language, "en");
    EXPECT_EQ(read.book->layout, (BookLayout{0, std::nullopt, {}}));
}

TEST(BookFile, TheBundledBookIsTheClassicBook) {
    // The file is read as raw bytes from the source tree's book folder, and the bundled file must
    // give exactly the classic layout.
    std::ifstream in(std::filesystem::path(LANTERN_SOURCE_DIR) / "book" / "book.toml", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const BookFileRead read = parseBookFile(text, "book");
    ASSERT_TRUE(read.book);
    EXPECT_EQ(read.book->title, "Lantern Guide: how to read and write illustrated books");
    EXPECT_EQ(read.book->layout, classicBook());
}

TEST(BookFile, AFolderWithoutOneIsTheClassicBookAndAFolderUnderItsNameIsAnError) {
    // With no book.toml among the files, the folder is read as the classic book, marked as not
    // from a book file and titled with the folder name.
    testing::MemoryFiles files;
    const BookFileRead none = readBookFile(files, "old");
    ASSERT_TRUE(none.book);
    EXPECT_FALSE(none.book->fromBookFile);
    EXPECT_EQ(none.book->title, "old");
    EXPECT_EQ(none.book->layout, classicBook());

    // An open error on book.toml is not treated as absence: it gives no book and a single error
    // placed at 1:1, whose message carries the run-time number, 5 here.
    files.openErrors["book.toml"] = pc_error::kAccessDenied;
    const BookFileRead unreadable = readBookFile(files, "old");
    EXPECT_FALSE(unreadable.book);
    ASSERT_EQ(unreadable.errors.size(), 1u);
    EXPECT_EQ(formatBookFileError("b/book.toml", unreadable.errors[0]),
              "b/book.toml:1:1: error: the book file cannot be read (run-time error 5)");
}

TEST(BookFile, ATenMegabyteFileIsRefusedBeforeItIsParsed) {
    testing::MemoryFiles files;
    // 10 << 20 is 10,485,760 bytes of comment after a valid last_page, far past the 65,536-byte
    // limit, so the size alone gives the single error.
    files.files["book.toml"] = "last_page = 3\n# " + std::string(10 << 20, 'x');
    const BookFileRead read = readBookFile(files, "big");
    EXPECT_FALSE(read.book);
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(read.errors[0].message,
              "the book file is larger than 64 KiB, which no book file is; is it the right file?");
}

// One row of the table holds a text with a single mistake, the one-based line and column its error
// must point at, and the start of its message.
struct BadFile {
    const char* text;
    int line;
    int column;
    const char* message;  // the start of the one error's message
};

class BadBookFile : public ::testing::TestWithParam<BadFile> {};

// Messages are compared by their start only, so a row names just the part that matters. The place
// is usually the offending value, or the key or table header when a key is unknown or missing, as
// with [order] has no last_page at 2:1.
TEST_P(BadBookFile, GivesOneErrorWithItsPlace) {
    const BadFile& bad = GetParam();
    const BookFileRead read = parseBookFile(bad.text, "b");
    EXPECT_FALSE(read.book);
    ASSERT_EQ(read.errors.size(), 1u) << read.errors[1].message;
    const BookFileError& error = read.errors[0];
    EXPECT_THAT(error.message, ::testing::StartsWith(bad.message));
    EXPECT_EQ(error.line, bad.line) << error.message;
    EXPECT_EQ(error.column, bad.column) << error.message;
}

// Errors the TOML reader raises itself keep its own message and place. The rest are the book
// file's checks of types, ranges and keys, such as last_page within 0 to 9999 and [order] and
// [index] values bounded by the book's last_page.
INSTANTIATE_TEST_SUITE_P(
    Table, BadBookFile,
    ::testing::Values(
        BadFile{"last_page = 4\ntitle = \"open\n", 2, 14, "Error while parsing string"},  // TOML's own
        BadFile{"title = \"x\"\n", 1, 1, "the book file has no last_page"},
        BadFile{"last_page = -1\n", 1, 13, "last_page must be 0 ... 9999, not -1"},
        BadFile{"last_page = 10000\n", 1, 13, "last_page must be 0 ... 9999, not 10000"},
        BadFile{"last_page = \"4\"\n", 1, 13, "last_page must be a whole number, not text"},
        BadFile{"last_page = 4.0\n", 1, 13, "last_page must be a whole number, not a number with a fraction"},
        BadFile{"last_page = 4\ntitle = 7\n", 2, 9, "title must be text, not a whole number"},
        BadFile{"last_page = 4\ntitle = \"\"\n", 2, 9, "title must not be empty"},
        BadFile{"last_page = 4\nlanguage = \"en_GB\"\n", 2, 12, "language must be a language tag"},
        BadFile{"last_page = 4\ntitel = \"x\"\n", 2, 1, "unknown key 'titel' (the book file knows title,"},
        BadFile{"last_page = 4\nlast_page = 5\n", 2, 13, "Error while parsing key-value pair: cannot redefine"},
        BadFile{"last_page = 4\norder = 3\n", 2, 9, "order must be a table, not a whole number"},
        BadFile{"last_page = 4\n[order]\nfirst_page = 3\nlast_page = 7\n", 4, 13,
                "[order] last_page must be 0 ... 4 (the book's last_page), not 7"},
        BadFile{"last_page = 4\n[order]\nfirst_page = 3\nlast_page = 2\n", 3, 14,
                "[order] first_page (3) is after its last_page (2)"},
        BadFile{"last_page = 4\n[order]\nfirst_page = 3\n", 2, 1, "[order] has no last_page"},
        BadFile{"last_page = 4\n[order]\nfirst_page = 3\nlast = 4\nlast_page = 4\n", 4, 1,
                "unknown key 'last' in [order]"},
        BadFile{"last_page = 4\n[index]\n\"2\" = 5\n", 3, 7,
                "[index] \"2\" must be 0 ... 4 (the book's last_page), not 5"},
        BadFile{"last_page = 4\n[index]\n\"12\" = 1\n", 3, 1, "unknown key '12' in [index]"},
        BadFile{"last_page = 4\n[index]\n\"a\" = 1\n", 3, 1, "unknown key 'a' in [index]"},
        BadFile{"last_page = 4\n[index]\n\"2\" = \"x\"\n", 3, 7, "[index] \"2\" must be a whole number, not text"},
        BadFile{"last_page = 4\n\xff = 1\n", 1, 14, "Encountered invalid utf-8 sequence"},
        // Characters outside ASCII where the TOML reader cannot take them (a bare key, blanks
        // skipped in a string): its own errors, never undefined behaviour.
        BadFile{"last_page = 4\n \xc3\xa9 = 1\n", 2, 2, "Error while parsing root table: expected keys, tables, "
                                                   "whitespace or comments, saw '\xc3\xa9'"},
        BadFile{"last_page = 4\n# \xf3\xb0\x80\x80\n", 2, 3, "a private-use character has no place in a book file"}));

// Non-ASCII UTF-8 in a comment, a basic string and a literal string is accepted and kept byte for
// byte.
TEST(BookFile, CharactersOutsideAsciiStandInQuotesAndComments) {
    const BookFileRead read = parseBookFile("# \xc3\xa9t\xc3\xa9\ntitle = \"\xc3\x89t\xc3\xa9\" # \xc3\xa9\n"
                                            "author = '\xc3\xa9'\nlast_page = 1\n",
                                            "b");
    ASSERT_TRUE(read.book) << read.errors[0].message;
    EXPECT_EQ(read.book->title, "\xc3\x89t\xc3\xa9");
    EXPECT_EQ(read.book->author, "\xc3\xa9");
    // Blanks skipped after a line-ending backslash, up to a character the reader once
    // could not tell from a blank.
    const BookFileRead skipped = parseBookFile("last_page = 1\ntitle = \"\"\"\\\n  \xef\xba\xbf\"\"\"\n", "b");
    ASSERT_TRUE(skipped.book) << skipped.errors[0].message;
    EXPECT_EQ(skipped.book->title, "\xef\xba\xbf");
}

}  // namespace
}  // namespace lantern
