#include "language_server/book_context.h"

#include "viewer/book_layout.h"

namespace lantern {

namespace {

constexpr std::string_view kLacksPages = "the book has no page scripts ";

bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::optional<int> BookContext::pageOfIndexDigit(char digit) const {
    if (digit < '0' || digit > '9') return std::nullopt;
    return indexDigitPages[size_t(digit - '0')];
}

std::optional<std::filesystem::path> BookContext::pageFile(int page) const {
    if (page < kFirstPage || page > kMostPages) return std::nullopt;
    std::filesystem::path file = folder / pageName(page);
    if (!isFile(file)) return std::nullopt;
    return file;
}

BookContext bookContextOf(const std::filesystem::path& folder, std::optional<std::string_view> bookFileText) {
    BookContext book;
    book.folder = folder;
    book.hasBookFile = bookFileText || isFile(folder / kBookFileName);
    book.isBook = book.hasBookFile || isFile(folder / pageName(kFirstPage));
    // A book file with errors says nothing of the layout: the pages are then read as the
    // classic book's, and the errors are the book's findings.
    BookLayout layout = classicBook();
    if (book.isBook) {
        book.whole = checkBook(folder, folder.string(), bookFileText);
        if (book.whole.book) layout = book.whole.book->layout;
    }
    book.lastPage = layout.lastPage;
    for (const IndexDigit& entry : layout.indexDigits) book.indexDigitPages[size_t(entry.key - '0')] = entry.page;
    return book;
}

std::vector<PlacedFinding> placedBookFindings(const BookContext& book) {
    std::vector<PlacedFinding> placed;
    const std::vector<std::string>& lacked = book.whole.lackedScripts;
    struct Run {
        int first = 0;
        int last = 0;
        size_t at = 0;  // its finding in placed
    };
    std::optional<Run> run;  // the last missing numbered page's finding, with the ones after it
    size_t nextLacked = 0;
    for (const Finding& finding : book.whole.findings) {
        // The lacked scripts' findings come in the order of the list, each naming its script.
        const bool lacks = nextLacked < lacked.size() && finding.file == (book.folder / lacked[nextLacked]).string();
        if (!lacks) {
            placed.push_back({finding.file, finding});
            continue;
        }
        const std::string& name = lacked[nextLacked++];
        Finding shown = finding;
        if (book.hasBookFile) {
            const std::optional<int> page = pageNumberOf(name);
            const bool numbered = page.has_value();
            // Pages missing one after another are one finding on last_page, not one each:
            // a last_page of 9999 over three pages is one mistake.
            if (numbered && run && *page == run->last + 1) {
                run->last = *page;
                placed[run->at].finding.message = std::string(kLacksPages) + "\"" + pageName(run->first) +
                                                  "\" ... \"" + pageName(run->last) + "\" (" +
                                                  std::to_string(run->last - run->first + 1) + " pages)";
                continue;
            }
            if (numbered) run = Run{*page, *page, placed.size()};
            const BookFilePlace promise =
                numbered && book.whole.book ? book.whole.book->lastPagePlace : BookFilePlace{};
            shown.line = promise.line;
            shown.column = promise.column;
            placed.push_back({book.folder / kBookFileName, std::move(shown)});
        } else if (const auto first = book.pageFile(kFirstPage)) {
            placed.push_back({*first, std::move(shown)});
        }
    }
    return placed;
}

}  // namespace lantern
