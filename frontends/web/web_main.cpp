// The web edition's entry: the viewer on the book the page fetched, laid out as its book
// file says, its end reported to the page (the page, not the program, decides what
// follows). A book file with errors ends it at once with exit code 1 and the errors. The
// page cycle is the viewer's own; between two cycles the page may ask for a page (its
// address, Back and Forward), which is then shown instead of the one the cycle chose.

#include <exception>
#include <string>

#include "book_file/book_file.h"
#include "frontends/web/page_host.h"
#include "frontends/web/screen_text.h"
#include "frontends/web/web_files.h"
#include "frontends/web/web_host.h"
#include "pc/real_time_pc.h"
#include "platform/halt.h"
#include "viewer/end_report.h"
#include "viewer/help_index.h"
#include "viewer/page_loop.h"
#include "viewer/viewer.h"

namespace {

// Shows the page asked for, if any: a numbered page becomes the current one, and the help
// and index pages are opened over the page shown before (the cycle's own step undone).
void showAskedPage(lantern::Viewer& viewer, int16_t pageBefore) {
    const int asked = lantern_host_take_page_request();
    if (viewer.layout.holdsPage(asked)) {
        viewer.state.currentPage = int16_t(asked);
    } else if (asked == kPageRequestHelp || asked == kPageRequestIndex) {
        viewer.state.currentPage = pageBefore;
        if (asked == kPageRequestHelp) lantern::showHelpPage(viewer);
        else lantern::showIndexPage(viewer);
    }
}

[[noreturn]] void runViewer(lantern::Platform& platform, const lantern::BookLayout& layout) {
    lantern::Viewer viewer{platform, layout};
    lantern::startUp(viewer);
    int16_t pageBefore = viewer.state.currentPage;
    for (;;) {
        showAskedPage(viewer, pageBefore);
        pageBefore = viewer.state.currentPage;
        lantern::showPage(viewer);
    }
}

}  // namespace

int main() {
    using namespace lantern;
    PageHost host;
    WebFiles files;
    WebPrinter printer;
    RealTimePc pc(host, files, printer);
    ScreenText text(pc.graphics(), pc.console());
    host.tellTextOf(text);
    const BookFileRead book = readBookFile(files, "");
    if (!book.book) {
        std::string errors;
        for (const BookFileError& error : book.errors)
            errors += (errors.empty() ? "" : "\n") + formatBookFileError("book/book.toml", error);
        lantern_host_end(1, errors.c_str());
        return 0;
    }
    lantern_host_book(book.book->title.c_str(), book.book->language.c_str());
    try {
        runViewer(pc.platform(), book.book->layout);
    } catch (const Halt& halt) {
        // A page the book lacks is named on the screen under the report, as in the window.
        const std::string missing = unopenedPageLine(halt, "book/" + halt.unopenedScript);
        if (!missing.empty()) showUnopenedPage(pc.platform(), missing);
        pc.present();
        text.announce();
        lantern_host_end(halt.exitCode, halt.consoleText.c_str());
    } catch (const std::exception& error) {
        lantern_host_end(70, error.what());
    }
    return 0;
}
