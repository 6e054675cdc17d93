#pragma once
// What the server knows of the book a page belongs to: its last page and which page each
// digit of the index page opens, as its book file says (the classic book without one),
// and the findings about the book as a whole (a missing page, a digit that opens nothing),
// each placed on a file where the author can see it and act.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/check.h"

namespace lantern {

struct BookContext {
    std::filesystem::path folder;
    // A folder is a book when it holds a book file or a page "0": the findings of any
    // other folder (a script opened from anywhere) would be noise.
    bool isBook = false;
    bool hasBookFile = false;
    int lastPage = 0;
    std::array<std::optional<int>, 10> indexDigitPages{};  // by digit '0' ... '9'
    BookFindings whole;                                    // none unless isBook

    std::optional<int> pageOfIndexDigit(char digit) const;
    // The file of a page in the folder, when it is there.
    std::optional<std::filesystem::path> pageFile(int page) const;
};

// The book that a folder holds; bookFileText is the book file's text when the editor holds
// it (unsaved), else the folder's book.toml is read.
BookContext bookContextOf(const std::filesystem::path& folder,
                          std::optional<std::string_view> bookFileText = std::nullopt);

// A finding of the book as a whole on the file an editor shows it on: the page or book
// file it names, or, for a page the folder lacks, the line of the book file that promises
// it ("last_page"; line 1 for "help" and "goto"), or without a book file page "0"'s first
// line. Its column counts characters in the book file, bytes in a page.
struct PlacedFinding {
    std::filesystem::path file;
    Finding finding;
};
std::vector<PlacedFinding> placedBookFindings(const BookContext& book);

}  // namespace lantern
