#pragma once
// The book file, book.toml in a book's folder: the book's title, author and language, and
// its layout (last page, order pages, index digits). A book without one is the classic
// book. What is wrong with a file is said with its line and column, so an editor can jump
// to it, and nothing of a book with a bad file runs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "viewer/book_layout.h"

namespace lantern {

inline constexpr std::string_view kBookFileName = "book.toml";
// A book file is a few lines; anything larger is refused before it is parsed.
inline constexpr size_t kLargestBookFile = size_t(64) << 10;

// A place in the book file, from 1 as an editor counts; the column counts characters
// (a character outside ASCII is one column, however many bytes it takes).
struct BookFilePlace {
    int line = 1;
    int column = 1;
    bool operator==(const BookFilePlace&) const = default;
};

struct BookInfo {
    std::string title;  // the folder's name unless the file gives one
    std::string author;
    std::string language = "en";  // a BCP 47 tag
    BookLayout layout;
    bool fromBookFile = false;  // false: the classic book of a folder without book.toml
    // Where the last page and each digit's page ("0" first) are given, for what the check
    // says about them.
    BookFilePlace lastPagePlace{};
    std::array<BookFilePlace, 10> indexDigitPlaces{};
};

struct BookFileError {
    int line = 1;  // from 1; 1 and 1 when the error is the file's as a whole
    int column = 1;
    std::string message;
};

struct BookFileRead {
    std::optional<BookInfo> book;       // when there are no errors
    std::vector<BookFileError> errors;  // in file order
};

// The book a book file's text describes; defaultTitle when it gives none.
BookFileRead parseBookFile(std::string_view text, std::string_view defaultTitle);

// The book file of a book's files, read whole (at most kLargestBookFile bytes) and parsed;
// the classic book when there is none.
BookFileRead readBookFile(Files& files, std::string_view defaultTitle);

// One key of a book file with its value, and where each lies: what an editor explains
// and links. Every key is listed, known or not, so long as the file is TOML.
struct BookFileEntry {
    std::string key;                 // "title", "last_page", "order", "order.first_page", "index.3" ...
    BookFilePlace keyStart, keyEnd;  // the end is the place just after it
    BookFilePlace valueStart, valueEnd;
    std::optional<int64_t> number;  // a whole number's value
};

// The entries of a book file's text in file order; none when it is not TOML.
std::vector<BookFileEntry> bookFileEntries(std::string_view text);

// "book.toml:3:1: error: MESSAGE", the way compilers print; label names the file.
std::string formatBookFileError(std::string_view label, const BookFileError& error);

}  // namespace lantern
