// `lantern [BOOK] [--printer TARGET]`: the viewer on a book, in a window.

#include <cstdio>

#include "app/commands.h"
#include "app/window/capture_keys.h"
#include "app/window/window_commands.h"
#include "frontends/sdl/window_platform.h"
#include "platform/halt.h"
#include "viewer/end_report.h"
#include "viewer/viewer.h"
#include "viewer/viewer_state.h"

namespace lantern {

int runWindowViewer(const BookFolders& folders, const std::string& printerTarget, const BookLayout& layout) {
    BookFiles files(folders, {std::string(kBookmarkName)});
    const std::unique_ptr<Printer> printer = openBookPrinter(printerTarget, folders);
    std::string error;
    auto window = WindowPlatform::open(files, *printer, error);
    if (window == nullptr) {
        std::fprintf(stderr,
                     "lantern: no display to open a window on (%s); without one, use `lantern play` or "
                     "`lantern render`\n",
                     error.c_str());
        return 1;
    }
    CaptureKeys capture(window->window(), captureFolderFor(folders.book));
    window->window().setCapture(&capture);
    try {
        startViewer(window->platform(), layout);
    } catch (const Halt& halt) {
        if (!halt.consoleText.empty()) std::printf("%s\n", halt.consoleText.c_str());
        std::fflush(stdout);
        const std::string missing = unopenedPageLine(halt, (folders.book / halt.unopenedScript).string());
        if (!missing.empty()) {
            std::fprintf(stderr, "lantern: %s\n", missing.c_str());
            // The report and the line stay on the screen until a key or a close.
            showUnopenedPage(window->platform(), missing);
            window->show();
            try {
                window->platform().console.readKey();
            } catch (const Halt&) {
                // closed: the run ended already, with its own exit code
            }
        }
        return halt.exitCode;
    }
    return 0;
}

}  // namespace lantern
