#pragma once
// What the server knows of the book a page belongs to: its last page and which page each
// digit of the index page opens. Today every book is laid out as the classic one; when a
// book describes itself in a file of its own, it is read here, and the findings about the
// book as a whole (a missing page, a digit that opens nothing) are made here too.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "authoring/check.h"

namespace lantern {

struct BookContext {
    std::filesystem::path folder;
    int lastPage = 0;
    std::array<std::optional<int>, 10> indexDigitPages{};  // by digit '0' ... '9'

    std::optional<int> pageOfIndexDigit(char digit) const;
};

// The book that a page's folder holds.
BookContext bookContextOf(const std::filesystem::path& folder);

// Findings about the book as a whole, each on one of its files. None yet: a book file
// brings its own (a page it names that is missing, a digit that opens nothing).
std::vector<Finding> bookFindings(const BookContext& book);

}  // namespace lantern
