#include "viewer/book_layout.h"

#include <charconv>

namespace lantern {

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

std::vector<std::string> bookPageNames(const BookLayout& layout) {
    std::vector<std::string> names;
    for (int page = kFirstPage; page <= layout.lastPage; ++page) names.push_back(pageName(page));
    names.emplace_back(kHelpPageName);
    names.emplace_back(kIndexPageName);
    return names;
}

}  // namespace lantern
