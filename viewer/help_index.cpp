#include "viewer/help_index.h"

#include "viewer/page_loop.h"

namespace lantern {

void showHelpPage(Viewer& viewer) {
    viewer.platform.graphics.clearDevice();
    drawPageScript(viewer, "help");
    // Any key closes it; the scan code of a key without a character stays pending for
    // the menu of the page shown next.
    viewer.state.lastKey = viewer.platform.console.readKey();
}

void showIndexPage(Viewer& viewer) {
    Graphics& graphics = viewer.platform.graphics;
    graphics.clearDevice();
    graphics.rectangle(0, 0, 639, 199);
    graphics.rectangle(6, 3, 633, 196);
    drawPageScript(viewer, "goto");
    viewer.state.lastKey = viewer.platform.console.readKey();
    for (const GotoEntry& entry : gotoPages) {
        if (viewer.state.lastKey == entry.key) viewer.state.currentPage = entry.page;
    }
}

}  // namespace lantern
