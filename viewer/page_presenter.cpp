/*
 * Puts a page on the screen. presentPage clears it and frames the index page, then drawPageScript
 * names the interpreter's PageFile and runs the script. The framed menu bar is added last, only
 * when asked for and when the page is one shown with it.
 */
#include "viewer/page_presenter.h"

#include <string>

#include "page_interpreter/page_script.h"
#include "viewer/menu_bar.h"

namespace lantern {

void drawPageScript(Viewer& viewer, std::string_view name) {
    viewer.interpreter.pageFile.name = std::string(name);
    runPageScript(viewer.platform, viewer.interpreter);
}

void presentPage(Viewer& viewer, std::string_view name, MenuBar menuBar) {
    Graphics& graphics = viewer.platform.graphics;
    graphics.clearDevice();
    // The double frame is drawn before the script, so the script draws inside it.
    if (name == kIndexPageName) {
        graphics.rectangle(kIndexOuterFrame);
        graphics.rectangle(kIndexInnerFrame);
    }
    drawPageScript(viewer, name);
    // Both tests must pass: the caller asks for the bar, and the page is one that carries it.
    if (menuBar == MenuBar::Shown && isShownWithMenuBar(name)) {
        // In whatever colour the script left: the bar's own drawing then sets colour 1.
        graphics.rectangle(kMenuBarFrame);
        drawMenuBar(viewer);
    }
}

}  // namespace lantern
