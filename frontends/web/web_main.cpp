// The web edition's entry: the viewer on the book the page fetched, laid out as its
// manifest says (publish wrote it from the book file), its end reported to the page (the
// page, not the program, decides what follows). A layout that is not a book's ends it at
// once with exit code 1 and what is wrong. The
// page cycle is the viewer's own; between two cycles the page may ask for a page (its
// address, Back and Forward), which is then shown instead of the one the cycle chose.

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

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

// The layout the page's manifest gives, the classic book's when it gives none.
std::optional<lantern::BookLayout> manifestLayout(std::string& fault) {
    std::array<int, 3 + 2 * 10> numbers{};
    const int count = lantern_host_layout(numbers.data(), int(numbers.size()));
    if (count == -1) return lantern::classicBook();
    const auto fits16 = [](int n) { return n >= INT16_MIN && n <= INT16_MAX; };
    if (count < 3 || count % 2 == 0 || !std::all_of(numbers.begin(), numbers.begin() + count, fits16)) {
        fault = "the layout is not a list of pages";
        return std::nullopt;
    }
    lantern::BookLayout layout{int16_t(numbers[0]), std::nullopt, {}};
    if (numbers[1] >= 0 || numbers[2] >= 0) layout.orderPages = lantern::OrderPages{int16_t(numbers[1]), int16_t(numbers[2])};
    for (int at = 3; at < count; at += 2)
        layout.indexDigits.push_back({uint8_t(numbers[size_t(at)]), int16_t(numbers[size_t(at) + 1])});
    fault = lantern::layoutFault(layout);
    if (!fault.empty()) return std::nullopt;
    return layout;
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
    std::string fault;
    const std::optional<BookLayout> layout = manifestLayout(fault);
    if (!layout) {
        lantern_host_end(1, ("book/manifest.json: " + fault).c_str());
        return 0;
    }
    try {
        runViewer(pc.platform(), *layout);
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
