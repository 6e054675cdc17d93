#pragma once
// Start-up and the page cycle: draw the page, the menu bar, read the menu keys, act.

#include <string_view>

#include "viewer/viewer_state.h"

namespace lantern {

// Registers the driver and font, starts graphics, clears the screen and sets page 0.
void startUp(Viewer& viewer);
// One page cycle: clear, draw currentPage from its script, menu bar, menu keys, dispatch.
void showPage(Viewer& viewer);
// The ordered tests that act on lastKey and menuSelection after the menu loop.
void dispatchAction(Viewer& viewer);

}  // namespace lantern
