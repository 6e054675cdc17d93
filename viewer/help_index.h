#pragma once
// The help page (script "help") and the index page (script "goto"), each closed by one
// key code, read as it comes; on the index page a digit of the book's layout opens its page.

#include "viewer/viewer_state.h"

namespace lantern {

void showHelpPage(Viewer& viewer);
void showIndexPage(Viewer& viewer);

}  // namespace lantern
