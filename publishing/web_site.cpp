#include "publishing/web_site.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/message_text.h"
#include "publishing/book_manifest.h"
#include "publishing/book_pages.h"
#include "publishing/offline_files.h"
#include "publishing/site_folder.h"

namespace lantern {

namespace fs = std::filesystem;

namespace {

struct BundleFile {
    std::string name;
    OwnedFd file;
};

// The bundle's files opened, before anything of the site is written. The bundle is the
// program's own (or one the user names), so a link in it is followed.
std::optional<std::vector<BundleFile>> openBundle(const fs::path& bundle, std::string& error) {
    std::vector<BundleFile> files;
    std::error_code failure;
    for (fs::directory_iterator entry(bundle, failure), end; !failure && entry != end; entry.increment(failure)) {
        std::error_code notRegular;  // a link to nothing in the bundle is passed over, as a folder is
        if (!entry->is_regular_file(notRegular)) continue;
        OwnedFd file(::open(entry->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
        struct stat status {};
        if (!file || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
            error = "cannot read '" + entry->path().string() + "': " + std::strerror(file ? EINVAL : errno);
            return std::nullopt;
        }
        files.push_back({entry->path().filename().string(), std::move(file)});
    }
    if (failure) {
        error = "cannot read '" + bundle.string() + "': " + failure.message();
        return std::nullopt;
    }
    // In one order, so that the same files give the same version (offline_files.h).
    std::sort(files.begin(), files.end(), [](const BundleFile& a, const BundleFile& b) { return a.name < b.name; });
    return files;
}

}  // namespace

bool holdsWebBundle(const fs::path& folder) {
    std::error_code error;
    return std::all_of(kWebBundleEntryFiles.begin(), kWebBundleEntryFiles.end(),
                       [&](const char* name) { return fs::is_regular_file(folder / name, error); });
}

std::optional<PublishedSite> writeSite(const SiteRequest& request, std::string& error) {
    // Everything read is opened first: a book or bundle that cannot be read leaves the
    // site as it was.
    std::optional<BookPages> book = openBookPages(request.book, request.layout, error);
    if (!book) return std::nullopt;
    PublishedSite published;
    for (const BookPage& page : book->pages) {
        // Page scripts' names all pass; this keeps a site that would not open from being made.
        if (!pageTakesName(page.name)) {
            error = "cannot publish '" + quotedExcerpt(page.name, kQuotedNameLength) +
                    "': the web page takes only plain file names";
            return std::nullopt;
        }
        published.pages.push_back(page.name);
    }
    published.leftOut = std::move(book->leftOut);
    std::optional<std::vector<BundleFile>> bundle = openBundle(request.bundle, error);
    if (!bundle) return std::nullopt;

    const std::optional<SiteFolder> site = SiteFolder::open(request.site, error);
    if (!site) return std::nullopt;
    // Every file is folded into the site's version as it is written; the list of files with
    // the version comes last, so a site is new to its readers only once it is whole.
    SiteVersion version;
    const auto fold = [&](const char* bytes, size_t size) { version.addBytes(bytes, size); };
    const auto write = [&](const SiteFolder& folder, const std::string& prefix, const std::string& name,
                           std::string_view bytes) {
        version.addFile(prefix + name);
        version.addBytes(bytes.data(), bytes.size());
        return folder.writeFile(name, bytes, error);
    };
    for (const BundleFile& file : *bundle) {
        version.addFile(file.name);
        if (!site->copyFile(file.name, file.file.get(), request.bundle / file.name, error, fold)) return std::nullopt;
    }
    const std::optional<SiteFolder> pages = site->subfolder("book", published.replacedPagesLink, error);
    if (!pages) return std::nullopt;
    for (const BookPage& page : book->pages) {
        version.addFile("book/" + page.name);
        if (!pages->copyFile(page.name, page.file.get(), request.book / page.name, error, fold)) return std::nullopt;
    }
    if (!write(*pages, "book/", "manifest.json", manifestJson({request.title, request.language, request.layout}, published.pages))) return std::nullopt;
    if (!write(*site, "", "manifest.webmanifest", webAppManifest(request.title))) return std::nullopt;
    if (!site->writeFile("site-files.js", siteFilesScript(version), error)) return std::nullopt;
    return published;
}

}  // namespace lantern
