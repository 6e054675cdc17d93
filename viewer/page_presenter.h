#pragma once
// How a page gets on the screen, the one way the viewer, `lantern render`, `sheet`,
// `preview` and the tests all draw it: the screen cleared, the index page's double frame,
// the page script, and, where the viewer shows it, the menu bar under a numbered page.
// A script that cannot be opened or read throws Halt with the PC error number (2 for a
// missing file), as it ends the viewer; the screen then keeps what was drawn.

#include <string_view>

#include "viewer/book_layout.h"
#include "viewer/viewer_state.h"

namespace lantern {

enum class MenuBar : uint8_t {
    Hidden,  // the page alone, as a reader sees it before the bar is drawn
    Shown,   // under a numbered page, unhighlighted, as the page loop draws it
};

void presentPage(Viewer& viewer, std::string_view name, MenuBar menuBar);

// The script alone on the screen as it stands: names the PageFile and has the interpreter
// draw it (a missing script ends the program).
void drawPageScript(Viewer& viewer, std::string_view name);

}  // namespace lantern
