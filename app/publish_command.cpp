// `lantern publish [BOOK] -o SITE [--force]`: the book checked and its findings reported
// on stderr; a book with errors (a bad book file, a page it lacks) is refused unless
// --force, one with only warnings is published as it is, as a static web site
// (publishing/web_site.h).

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/commands.h"
#include "host/directory_files.h"
#include "platform/message_text.h"
#include "publishing/book_manifest.h"
#include "publishing/web_site.h"

namespace lantern {

int runPublishCommand(const PublishRequest& request) {
    const std::filesystem::path bundle = request.bundle.value_or(request.installedBundle);
    if (!holdsWebBundle(bundle)) {
        if (request.bundle)
            std::fprintf(stderr,
                         "lantern publish: '%s' holds no web bundle (index.html, lantern.js, lantern.wasm, ...)\n",
                         bundle.c_str());
        else
            std::fprintf(stderr,
                         "lantern publish: no web bundle in '%s', where this lantern's belongs; build one with "
                         "scripts/build-web.sh in the source tree, or name one with --bundle DIR\n",
                         bundle.c_str());
        return 1;
    }

    std::fflush(stdout);
    const CheckSummary checked = runCheck(CheckRequest{{request.book}, false}, stderr);
    if (checked.unreadable) return 1;
    // What the book file says, when it can be read; --force publishes a book whose file
    // cannot be read as the classic book.
    std::optional<BookInfo> book;
    if (checked.errors) {
        if (!request.force) {
            std::fprintf(stderr,
                         "lantern publish: the book has errors (above), so its readers could not read it to "
                         "its end; nothing was published (--force publishes it anyway)\n");
            return 1;
        }
        std::fputs("lantern publish: the book has errors (above); publishing it anyway, as --force asks\n", stderr);
    } else if (checked.found) {
        std::fputs("lantern publish: the book has warnings (above); publishing it as it is\n", stderr);
    }
    {
        DirectoryFiles files(request.book);
        book = readBookFile(files, bookTitle(request.book)).book;
    }
    if (!book) book = BookInfo{bookTitle(request.book), {}, "en", classicBook()};

    std::string error;
    SiteRequest site{request.book, bundle, request.site, request.title.value_or(book->title)};
    site.language = book->language;
    site.layout = book->layout;
    const std::optional<PublishedSite> published = writeSite(site, error);
    if (!published) {
        std::fprintf(stderr, "lantern publish: %s\n", error.c_str());
        return 1;
    }
    for (const LeftOutFile& file : published->leftOut)
        std::fprintf(stderr, "lantern publish: left out '%s': %s\n",
                     quotedExcerpt(file.name, kQuotedNameLength).c_str(), file.reason.c_str());
    if (published->replacedPagesLink)
        std::fprintf(stderr, "lantern publish: %s was a symbolic link; it is now a folder of its own\n",
                     (request.site / "book").c_str());
    const size_t files = published->pages.size();
    const bool withBookFile =
        std::find(published->pages.begin(), published->pages.end(), kBookFileName) != published->pages.end();
    std::printf(
        "published \"%s\": %zu page scripts%s of %s to %s (the page: %s)\n"
        "serve it with: python3 -m http.server -d %s\n",
        site.title.c_str(), files - (withBookFile ? 1 : 0), withBookFile ? " and the book file" : "",
        request.book.c_str(), request.site.c_str(), (request.site / "index.html").c_str(), request.site.c_str());
    return 0;
}

}  // namespace lantern
