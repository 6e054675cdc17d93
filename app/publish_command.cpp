// `lantern publish [BOOK] -o SITE`: a static web site that shows the book
// in any browser. The web bundle (the viewer as WebAssembly and its page) is copied into
// SITE, the book's pages into SITE/book/ with a manifest that names them. The book is
// checked first and its findings reported; they do not stop the publishing.

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/commands.h"
#include "viewer/viewer_state.h"

namespace lantern {

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 13> kBundleFiles = {
    "index.html",     "lantern.js", "lantern.wasm", "lantern.css", "lantern-page.js", "book-files.js", "keyboard.js",
    "page-record.js", "printer.js", "program.js",   "screen.js",   "speaker.js",      "touch.js"};

bool isBundle(const fs::path& folder) {
    std::error_code error;
    return std::all_of(kBundleFiles.begin(), kBundleFiles.end(),
                       [&](const char* name) { return fs::is_regular_file(folder / name, error); });
}

fs::path executableFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

// Where a built bundle is looked for: installed beside the program, or the web build of
// the source tree the program was built in.
std::vector<fs::path> bundleCandidates() {
    std::vector<fs::path> candidates;
    const fs::path bin = executableFolder();
    if (!bin.empty()) candidates.push_back(bin.parent_path() / "share/lantern/web");
    candidates.push_back(LANTERN_BUILT_WEB_BUNDLE);
    return candidates;
}

// The files of the book a reader needs: everything but hidden files, what the program
// writes (the bookmark, the printer's file) and pictures made from the pages.
std::vector<std::string> pageNames(const fs::path& book, std::error_code& error) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(book, error)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.starts_with('.') || name == kBookmarkName || name == "LPT1" ||
            entry.path().extension() == ".png")
            continue;
        names.push_back(name);
    }
    // Numbered pages in their order, then the others by name.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const bool aNumber = !a.empty() && std::all_of(a.begin(), a.end(), ::isdigit);
        const bool bNumber = !b.empty() && std::all_of(b.begin(), b.end(), ::isdigit);
        if (aNumber != bNumber) return aNumber;
        if (aNumber && a.size() != b.size()) return a.size() < b.size();
        return a < b;
    });
    return names;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (uint8_t(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(uint8_t(c)));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string manifestJson(const std::string& title, const std::vector<std::string>& pages) {
    std::string json = "{\n  \"title\": " + jsonString(title) + ",\n  \"pages\": [";
    for (size_t i = 0; i < pages.size(); ++i) json += (i == 0 ? "" : ", ") + jsonString(pages[i]);
    return json + "]\n}\n";
}

}  // namespace

int runPublishCommand(const PublishRequest& request) {
    std::optional<fs::path> bundle = request.bundle;
    std::optional<std::string> title = request.title;
    const fs::path& book = request.book;
    const fs::path& site = request.site;
    std::error_code error;
    if (!bundle) {
        for (const fs::path& candidate : bundleCandidates()) {
            if (isBundle(candidate)) {
                bundle = candidate;
                break;
            }
        }
    } else if (!isBundle(*bundle)) {
        std::fprintf(stderr, "lantern publish: '%s' holds no web bundle (index.html, lantern.js, lantern.wasm, ...)\n",
                     bundle->c_str());
        return 1;
    }
    if (!bundle) {
        std::fputs("lantern publish: no web bundle was built with this lantern; build one with "
                   "scripts/build-web.sh in the source tree, or name one with --bundle DIR\n",
                   stderr);
        return 1;
    }

    std::fflush(stdout);
    const int checked = runCheckCommand(CheckRequest{{book}, false});
    std::fflush(stdout);
    if (checked == 2) return 1;
    if (checked != 0) std::fputs("lantern publish: the book has findings (above); publishing it as it is\n", stderr);

    const std::vector<std::string> pages = pageNames(book, error);
    if (error) {
        std::fprintf(stderr, "lantern publish: cannot read '%s': %s\n", book.c_str(), error.message().c_str());
        return 1;
    }
    fs::create_directories(site / "book", error);
    for (const char* name : kBundleFiles) {
        if (error) break;
        fs::copy_file(*bundle / name, site / name, fs::copy_options::overwrite_existing, error);
    }
    for (const std::string& name : pages) {
        if (error) break;
        fs::copy_file(book / name, site / "book" / name, fs::copy_options::overwrite_existing, error);
    }
    if (error) {
        std::fprintf(stderr, "lantern publish: cannot write '%s': %s\n", site.c_str(), error.message().c_str());
        return 1;
    }
    if (!title) {
        // The book folder's name, as the page's title.
        const fs::path absoluteBook = fs::absolute(book, error).lexically_normal();
        title = absoluteBook.filename().string();
        if (title->empty()) title = absoluteBook.parent_path().filename().string();
    }
    std::ofstream manifest(site / "book/manifest.json", std::ios::binary | std::ios::trunc);
    manifest << manifestJson(*title, pages);
    manifest.close();
    if (!manifest) {
        std::fprintf(stderr, "lantern publish: cannot write '%s'\n", (site / "book/manifest.json").c_str());
        return 1;
    }
    std::printf("published %zu pages of %s to %s\nserve it with: python3 -m http.server -d %s\n", pages.size(),
                book.c_str(), site.c_str(), site.c_str());
    return 0;
}

}  // namespace lantern
