/*
 * Checks and builds book layouts. pageNumberOf accepts a name only when pageName would write it
 * back the same way. layoutFault checks a layout that did not come from the book file's reader
 * against the book's own bounds. classicBook and bookPageNames give the default layout and the
 * script list that a layout implies.
 */
#include "viewer/book_layout.h"

#include <charconv>

namespace lantern {

// A name that parses but is not written the way pageName writes it is refused: "07" parses to 7,
// but pageName(7) is "7", so the result is nothing. "-1" comes back as -1, because from_chars
// takes the sign and pageName writes it the same way.
std::optional<int> pageNumberOf(std::string_view name) {
    int page = -1;
    const auto [end, result] = std::from_chars(name.data(), name.data() + name.size(), page);
    if (result != std::errc() || end != name.data() + name.size() || pageName(page) != name) return std::nullopt;
    return page;
}

BookLayout classicBook() {
    return BookLayout{
        72,
        OrderPages{53, 72},
        {{'1', 1}, {'2', 4}, {'3', 8}, {'4', 12}, {'5', 17}, {'6', 33}, {'7', 41}, {'8', 47}, {'9', 48}, {'0', 53}}};
}

std::string layoutFault(const BookLayout& layout) {
    if (!layout.holdsPage(layout.lastPage) || layout.lastPage > kMostPages)
        return "the last page is " + std::to_string(layout.lastPage) + ", not 0 ... " + std::to_string(kMostPages);
    if (const std::optional<OrderPages>& order = layout.orderPages;
        order && (!layout.holdsPage(order->first) || !layout.holdsPage(order->last) || order->first > order->last))
        return "the order pages " + std::to_string(order->first) + " ... " + std::to_string(order->last) +
               " are not pages of the book";
    // A key seen a second time also fails the check, so each digit opens at most one page.
    bool given[10] = {};
    for (const IndexDigit& digit : layout.indexDigits) {
        if (digit.key < '0' || digit.key > '9' || given[digit.key - '0'] || !layout.holdsPage(digit.page))
            return "an index digit is not a digit or opens no page of the book";
        given[digit.key - '0'] = true;
    }
    return {};
}

std::vector<std::string> bookPageNames(const BookLayout& layout) {
    std::vector<std::string> names;
    // Writes "0" up to lastPage, then "help" and "goto"; a lastPage of 72 gives 75 names.
    for (int page = kFirstPage; page <= layout.lastPage; ++page) names.push_back(pageName(page));
    names.emplace_back(kHelpPageName);
    names.emplace_back(kIndexPageName);
    return names;
}

}  // namespace lantern
