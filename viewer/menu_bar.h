#pragma once
// The menu bar over rows 187 to 199 and its key loop.

#include <optional>
#include <string_view>

#include "viewer/book_layout.h"
#include "viewer/viewer_state.h"

namespace lantern {

inline constexpr int kMenuItemCount = 8;

// The item whose place on the bar (from one separator to the next) holds a screen point;
// nothing above the bar or off the screen. A tap on the page is placed by it.
std::optional<MenuItem> menuItemAt(int x, int y);
// The bar lit under an item's label while it is selected; no label covers its top row.
ScreenRect menuItemHighlight(MenuItem item);

// The label of an item as drawn on currentPage of a book ("SOUND" or "ORDER" for item 7).
std::string_view menuLabel(MenuItem item, const BookLayout& layout, int16_t currentPage);

// The bar without highlight: black inside the frame, seven separators, eight labels.
void drawMenuBar(Viewer& viewer);
// The selected item as black text on a lit bar.
void highlightMenuItem(Viewer& viewer);
// Reads keys until Enter, Up, Down or F1 (or what upper-cases to them); Right and Left
// move the selection with wrap-around; Esc saves the bookmark and ends the program.
void readMenuKeys(Viewer& viewer);

}  // namespace lantern
