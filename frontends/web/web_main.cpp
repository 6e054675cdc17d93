// The web edition's entry: the viewer on the book the page fetched, its end reported to
// the page (the page, not the program, decides what follows).

#include <exception>

#include "frontends/web/page_host.h"
#include "frontends/web/screen_text.h"
#include "frontends/web/web_files.h"
#include "frontends/web/web_host.h"
#include "pc/real_time_pc.h"
#include "platform/halt.h"
#include "viewer/end_report.h"
#include "viewer/viewer.h"

int main() {
    using namespace lantern;
    PageHost host;
    WebFiles files;
    WebPrinter printer;
    RealTimePc pc(host, files, printer);
    ScreenText text(pc.graphics(), pc.console());
    host.tellTextOf(text);
    try {
        startViewer(pc.platform());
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
