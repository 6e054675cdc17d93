// `lantern publish [BOOK] -o SITE`: the book checked, its findings reported (they do not
// stop the publishing), then written as a static web site (publishing/web_site.h).

#include <cstdio>
#include <string>

#include "app/commands.h"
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
    const int checked = runCheckCommand(CheckRequest{{request.book}, false});
    std::fflush(stdout);
    if (checked == 2) return 1;
    if (checked != 0) std::fputs("lantern publish: the book has findings (above); publishing it as it is\n", stderr);

    std::string error;
    const SiteRequest site{request.book, bundle, request.site, request.title.value_or(bookTitle(request.book))};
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
    std::printf("published %zu pages of %s to %s\nserve it with: python3 -m http.server -d %s\n",
                published->pages.size(), request.book.c_str(), request.site.c_str(), request.site.c_str());
    return 0;
}

}  // namespace lantern
