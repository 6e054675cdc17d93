// `lantern --terminal [BOOK]`: the viewer on a book in the terminal.

#include <cstdio>

#include "app/commands.h"
#include "pc/real_time_pc.h"
#include "platform/halt.h"
#include "viewer/viewer.h"
#include "viewer/viewer_state.h"

namespace lantern {

int runTerminalViewer(const TerminalRequest& request) {
    BookFiles files(request.folders, {std::string(kBookmarkName)});
    const std::unique_ptr<Printer> printer = openBookPrinter(request.printerTarget, request.folders);
    std::string error;
    std::unique_ptr<TerminalHost> host = TerminalHost::open(request.options, error);
    if (host == nullptr) {
        std::fprintf(stderr, "lantern: no terminal to show the book in (%s)\n", error.c_str());
        return 1;
    }
    int exitCode = 0;
    std::string said;
    {
        RealTimePc pc(*host, files, *printer);
        host->follow(pc.graphics(), pc.console());
        try {
            startViewer(pc.platform(), request.layout);
        } catch (const Halt& halt) {
            said = halt.consoleText;
            exitCode = halt.exitCode;
        }
        host->stopFollowing();  // the PC goes away here; the host outlives it
    }
    host.reset();  // the terminal as it was found, before anything more is said on it
    if (!said.empty()) std::printf("%s\n", said.c_str());
    std::fflush(stdout);
    return exitCode;
}

}  // namespace lantern
