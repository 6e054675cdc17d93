#include "publishing/book_manifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

#include "viewer/book_layout.h"

namespace lantern {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrinterFileName = "LPT1";

bool isNumber(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isReaderFile(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    std::error_code error;
    return entry.is_regular_file(error) && !name.starts_with('.') && name != kBookmarkName &&
           name != kPrinterFileName && entry.path().extension() != ".png";
}

bool isUtf8(const std::string& name) {
    try {
        (void)nlohmann::json(name).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

}  // namespace

BookFileNames readerFileNames(const fs::path& book, std::error_code& error) {
    BookFileNames names;
    for (const fs::directory_entry& entry : fs::directory_iterator(book, error)) {
        if (!isReaderFile(entry)) continue;
        std::string name = entry.path().filename().string();
        (isUtf8(name) ? names.pages : names.unreadable).push_back(std::move(name));
    }
    std::sort(names.pages.begin(), names.pages.end(), [](const std::string& a, const std::string& b) {
        const bool aNumber = isNumber(a);
        const bool bNumber = isNumber(b);
        if (aNumber != bNumber) return aNumber;
        if (aNumber && a.size() != b.size()) return a.size() < b.size();
        return a < b;
    });
    return names;
}

std::string bookTitle(const fs::path& book) {
    std::error_code error;
    fs::path absolute = fs::absolute(book, error).lexically_normal();
    if (!absolute.has_filename()) absolute = absolute.parent_path();
    return absolute.filename().string();
}

std::string manifestJson(const std::string& title, const std::vector<std::string>& pages) {
    // Ordered, so that the file reads title first as people write it.
    const nlohmann::ordered_json manifest = {{"title", title}, {"pages", pages}};
    return manifest.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace lantern
