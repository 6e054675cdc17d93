#pragma once
// What the server knows of the book a page belongs to: its last page and which page each
// digit of the index page opens, as its book file says (the classic book without one),
// and the findings about the book as a whole (a missing page, a digit that opens nothing).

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
    std::vector<Finding> findings;                          // the book's as a whole

    std::optional<int> pageOfIndexDigit(char digit) const;
};

// The book that a page's folder holds.
BookContext bookContextOf(const std::filesystem::path& folder);

// Findings about the book as a whole, each on one of its files (the book file, or the
// folder for a page it lacks).
std::vector<Finding> bookFindings(const BookContext& book);

}  // namespace lantern
