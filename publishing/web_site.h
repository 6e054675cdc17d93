#pragma once
// A book as a static web site: the web bundle (the viewer as WebAssembly and the page
// around it) in SITE, the book's pages in SITE/book/ with the manifest that names them.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
};

struct PublishedSite {
    std::vector<std::string> pages;    // as the manifest lists them
    std::vector<std::string> leftOut;  // book files whose names a manifest cannot hold
};

// Writes the site, over what the folder held; nothing, with error set to one line, when
// the book cannot be read or the site not written.
std::optional<PublishedSite> writeSite(const SiteRequest& request, std::string& error);

}  // namespace lantern
