#include "publishing/web_site.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "publishing/book_manifest.h"

namespace lantern {

namespace fs = std::filesystem;

bool holdsWebBundle(const fs::path& folder) {
    std::error_code error;
    return std::all_of(kWebBundleEntryFiles.begin(), kWebBundleEntryFiles.end(),
                       [&](const char* name) { return fs::is_regular_file(folder / name, error); });
}

std::optional<PublishedSite> writeSite(const SiteRequest& request, std::string& error) {
    std::error_code failure;
    BookFileNames names = readerFileNames(request.book, failure);
    if (failure) {
        error = "cannot read '" + request.book.string() + "': " + failure.message();
        return std::nullopt;
    }
    const fs::path pagesFolder = request.site / "book";
    fs::create_directories(pagesFolder, failure);
    for (fs::directory_iterator file(request.bundle, failure), end; !failure && file != end; file.increment(failure)) {
        if (!file->is_regular_file()) continue;
        fs::copy_file(file->path(), request.site / file->path().filename(), fs::copy_options::overwrite_existing,
                      failure);
    }
    for (const std::string& name : names.pages) {
        if (failure) break;
        fs::copy_file(request.book / name, pagesFolder / name, fs::copy_options::overwrite_existing, failure);
    }
    if (failure) {
        error = "cannot write '" + request.site.string() + "': " + failure.message();
        return std::nullopt;
    }
    const fs::path manifestFile = pagesFolder / "manifest.json";
    std::ofstream manifest(manifestFile, std::ios::binary | std::ios::trunc);
    manifest << manifestJson(request.title, names.pages);
    manifest.close();
    if (!manifest) {
        error = "cannot write '" + manifestFile.string() + "'";
        return std::nullopt;
    }
    return PublishedSite{std::move(names.pages), std::move(names.unreadable)};
}

}  // namespace lantern
