#pragma once
// The contact sheet of a book: every page as a reader paging forward from page 0 sees it,
// then the help and index pages, side by side in a labelled grid. One graphics screen and
// one interpreter state go through all pages, the screen cleared before each, as in the
// viewer, so what a page leaves to the next (screen region, last text column, text
// settings) shows as it would. Only the page area is shown; the menu bar is left out.

#include <filesystem>
#include <string>
#include <vector>

#include "pc/bitmap.h"
#include "viewer/book_layout.h"

namespace lantern {

inline constexpr int kSheetColumns = 5;

struct ContactSheet {
    Bitmap picture{1, 1};
    int tiles = 0;
    // One line for each page that could not be drawn, e.g. `no page script "17"`.
    std::vector<std::string> failures;
};

// Pages 0 up to the highest-numbered script in the folder (at most the book's last page;
// page 0 when there is none), then "help" and "goto". A page that fails gets a tile saying
// why.
std::vector<std::string> sheetPageNames(const std::filesystem::path& folder, const BookLayout& layout);

ContactSheet makeContactSheet(const std::filesystem::path& folder, const std::vector<std::string>& pageNames);

// The size of a sheet of this many tiles, for callers that check it.
int sheetWidth(int tiles);
int sheetHeight(int tiles);

}  // namespace lantern
