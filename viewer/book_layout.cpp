#include "viewer/book_layout.h"

#include <charconv>

namespace lantern {

std::optional<int> pageNumberOf(std::string_view name) {
    int page = -1;
    const auto [end, result] = std::from_chars(name.data(), name.data() + name.size(), page);
    if (result != std::errc() || end != name.data() + name.size() || pageName(page) != name) return std::nullopt;
    return page;
}

std::vector<std::string> bookPageNames() {
    std::vector<std::string> names;
    for (int page = kFirstPage; page <= kLastPage; ++page) names.push_back(pageName(page));
    names.emplace_back(kHelpPageName);
    names.emplace_back(kIndexPageName);
    return names;
}

}  // namespace lantern
