#include "viewer/help_index.h"

#include "viewer/page_presenter.h"

namespace lantern {

void showHelpPage(Viewer& viewer) {
    presentPage(viewer, kHelpPageName, MenuBar::Hidden);
    // Any key closes it; the scan code of a key without a character stays pending for
    // the menu of the page shown next.
    viewer.state.lastKey = viewer.platform.console.readKey();
}

void showIndexPage(Viewer& viewer) {
    presentPage(viewer, kIndexPageName, MenuBar::Hidden);
    viewer.state.lastKey = viewer.platform.console.readKey();
    for (const IndexDigit& entry : viewer.layout.indexDigits) {
        if (viewer.state.lastKey == entry.key) viewer.state.currentPage = entry.page;
    }
}

}  // namespace lantern
