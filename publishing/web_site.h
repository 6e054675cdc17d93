#pragma once
// A book as a static web site: the web bundle (the viewer as WebAssembly and the page
// around it) in SITE, the book's pages in SITE/book/ with the manifest that names them.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "publishing/book_pages.h"

namespace lantern {

// A built web bundle (scripts/build-web.sh makes one; installed in share/lantern/web) is
// every file of its folder: the viewer and the page's files. These make a folder one.
inline constexpr std::array<const char*, 3> kWebBundleEntryFiles = {"index.html", "lantern.js", "lantern.wasm"};

// Whether folder holds a web bundle.
bool holdsWebBundle(const std::filesystem::path& folder);

struct SiteRequest {
    std::filesystem::path book;
    std::filesystem::path bundle;  // a folder that holdsWebBundle
    std::filesystem::path site;
    std::string title;
    std::string language = "en";
    BookLayout layout = classicBook();
};

struct PublishedSite {
    std::vector<std::string> pages;  // as the manifest lists them
    std::vector<LeftOutFile> leftOut;
    bool replacedPagesLink = false;  // SITE/book was a link, and is now a folder
};

// File names in messages: whole, as long as a name may be, its control characters shown.
inline constexpr size_t kQuotedNameLength = 255;

// Writes the site over what the folder held, each file as a new file (site_folder.h);
// nothing, with error set to one line naming the file, when the book or the bundle cannot
// be read (the site is then as it was) or the site not written. Only the book's page
// scripts are published (book_pages.h); what else the book holds is in leftOut.
std::optional<PublishedSite> writeSite(const SiteRequest& request, std::string& error);

}  // namespace lantern
