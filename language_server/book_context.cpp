#include "language_server/book_context.h"

#include "viewer/book_layout.h"

namespace lantern {

std::optional<int> BookContext::pageOfIndexDigit(char digit) const {
    if (digit < '0' || digit > '9') return std::nullopt;
    return indexDigitPages[size_t(digit - '0')];
}

BookContext bookContextOf(const std::filesystem::path& folder) {
    BookContext book;
    book.folder = folder;
    // A book file with errors says nothing of the layout: the pages are then read as the
    // classic book's, and the errors are the book's findings.
    BookFindings found = checkBookFolder(folder, folder.string());
    const BookLayout layout = found.layout.value_or(classicBook());
    book.lastPage = layout.lastPage;
    for (const IndexDigit& entry : layout.indexDigits) book.indexDigitPages[size_t(entry.key - '0')] = entry.page;
    book.findings = std::move(found.findings);
    return book;
}

std::vector<Finding> bookFindings(const BookContext& book) { return book.findings; }

}  // namespace lantern
