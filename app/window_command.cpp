// `lantern [--printer TARGET]`: the viewer on the book of the current folder, in a window.

#include <cstdio>

#include "app/commands.h"
#include "platform/file_printer.h"
#include "platform/halt.h"
#include "viewer/viewer.h"

#ifdef LANTERN_HAVE_SDL
#include "frontends/sdl/window_platform.h"
#endif

namespace lantern {

int runWindowCommand(Arguments args) {
    std::string printerTarget;
    // The printer target may come as two words or one, and a later one replaces an earlier one;
    // any other argument stops with exit 2 before a window opens.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--printer" && i + 1 < args.size()) {
            printerTarget = args[++i];
        } else if (args[i].starts_with("--printer=")) {
            // 10 is the length of "--printer=", so only the text after the equals sign remains,
            // empty if nothing follows it.
            printerTarget = args[i].substr(10);
        } else {
            // %.*s with the size prints exactly the argument's characters, whatever lies after
            // them in memory.
            std::fprintf(stderr, "lantern: unknown argument '%.*s'\nusage: lantern [--printer TARGET]\n",
                         int(args[i].size()), args[i].data());
            return 2;
        }
    }
#ifdef LANTERN_HAVE_SDL
    std::string error;
    auto window = WindowPlatform::open(".", openPrinterTarget(printerTarget, "."), error);
    if (window == nullptr) {
        std::fprintf(stderr,
                     "lantern: no display to open a window on (%s); without one, use `lantern play` or "
                     "`lantern render`\n",
                     error.c_str());
        return 1;
    }
    // A Halt ends the run: its console text goes to stdout, flushed before returning, and its exit
    // code becomes the program's.
    try {
        startViewer(window->platform());
    } catch (const Halt& halt) {
        if (!halt.consoleText.empty()) std::printf("%s\n", halt.consoleText.c_str());
        std::fflush(stdout);
        return halt.exitCode;
    }
#else
    std::fputs("lantern: this build has no window; use `lantern play` or `lantern render`\n", stderr);
    return 1;
#endif
}

}  // namespace lantern
