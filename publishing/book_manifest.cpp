/*
 * Decides which files of a book folder a site carries and which it drops silently, orders page
 * names, and writes the manifest from the book's layout. The tests take bare file names;
 * manifestJson writes the pages in the order it is given them.
 */
#include "publishing/book_manifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "book_file/book_file.h"

namespace lantern {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrinterFileName = "LPT1";

bool isNumber(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isPublishedName(std::string_view name, const BookLayout& layout) {
    // A name that reads as a page number is published only when the layout holds that page.
    if (const std::optional<int> page = pageNumberOf(name)) return layout.holdsPage(*page);
    return name == kHelpPageName || name == kIndexPageName || name == kBookFileName;
}

bool isLeftOutSilently(std::string_view name) {
    if (name.starts_with('.')) return true;
    // For LPT1, say, both LPT1 and LPT1.7-1.new are dropped, but LPT1X.new is not, since the dot
    // must follow the name at once.
    for (const std::string_view own : {kBookmarkName, kPrinterFileName}) {
        // The file itself, and "NAME.PID-N.new" as it is written.
        if (name == own ||
            (name.starts_with(own) && name.substr(own.size()).starts_with('.') && name.ends_with(".new")))
            return true;
    }
    return false;
}

bool pageTakesName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

bool readsBefore(std::string_view a, std::string_view b) {
    const bool aNumber = isNumber(a);
    const bool bNumber = isNumber(b);
    if (aNumber != bNumber) return aNumber;
    // Numbers compare by length first: 9 reads before 10.
    if (aNumber && a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

std::string bookTitle(const fs::path& book) {
    std::error_code error;
    fs::path absolute = fs::absolute(book, error).lexically_normal();
    // Normalizing guide/. yields guide/, whose filename is empty, so the parent is used.
    if (!absolute.has_filename()) absolute = absolute.parent_path();
    return absolute.filename().string();
}

std::string manifestJson(const ManifestBook& book, const std::vector<std::string>& pages) {
    // Ordered, so that the file reads title first as people write it.
    nlohmann::ordered_json layout = {{"last_page", book.layout.lastPage}};
    // The order object is written only when the layout has order pages.
    if (book.layout.orderPages)
        layout["order"] = {{"first_page", book.layout.orderPages->first}, {"last_page", book.layout.orderPages->last}};
    layout["index"] = nlohmann::ordered_json::array();
    for (const IndexDigit& digit : book.layout.indexDigits)
        layout["index"].push_back({std::string(1, char(digit.key)), digit.page});
    const nlohmann::ordered_json manifest = {
        {"title", book.title}, {"language", book.language}, {"layout", layout}, {"pages", pages}};
    // Two-space indent, non-ASCII bytes kept as they are, and a closing newline.
    return manifest.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace lantern
