#pragma once
// The menu bar over rows 187 to 199 and its key loop.

#include <string_view>

#include "viewer/viewer_state.h"

namespace lantern {

// The label of an item as drawn on currentPage ("SOUND" or "ORDER" for item 7).
std::string_view menuLabel(MenuItem item, int16_t currentPage);

// The bar without highlight: black inside the frame, seven separators, eight labels.
void drawMenuBar(Viewer& viewer);
// The selected item as black text on a lit bar.
void highlightMenuItem(Viewer& viewer);
// Reads keys until Enter, Up, Down or F1 (or what upper-cases to them); Right and Left
// move the selection with wrap-around; Esc saves the bookmark and ends the program.
void readMenuKeys(Viewer& viewer);

}  // namespace lantern
