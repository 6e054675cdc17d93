#include "language_server/book_context.h"

#include "viewer/book_layout.h"
#include "viewer/help_index.h"

namespace lantern {

std::optional<int> BookContext::pageOfIndexDigit(char digit) const {
    if (digit < '0' || digit > '9') return std::nullopt;
    return indexDigitPages[size_t(digit - '0')];
}

BookContext bookContextOf(const std::filesystem::path& folder) {
    BookContext book;
    book.folder = folder;
    book.lastPage = kLastPage;
    for (const GotoEntry& entry : gotoPages) book.indexDigitPages[size_t(entry.key - '0')] = entry.page;
    return book;
}

std::vector<Finding> bookFindings(const BookContext&) { return {}; }

}  // namespace lantern
