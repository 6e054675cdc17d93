/*
 * Draws a grid picture of pages, one tile per name, in the order given. For each name it writes
 * the label, frames a screen-sized area below it, runs the page through a single viewer on a
 * headless platform, and copies that platform's screen into the frame. The viewer and screen are
 * shared by all tiles. A page whose presentation throws a Halt gets its reason centred in the
 * frame and added to failures, and the loop goes on. The constants fix the geometry that
 * sheetWidth and sheetHeight size the picture by.
 */
#include "authoring/contact_sheet.h"

#include <algorithm>

#include "frontends/headless/headless_platform.h"
#include "host/directory_files.h"
#include "pc/fonts.h"
#include "pc/glyph_cells.h"
#include "platform/halt.h"
#include "viewer/page_presenter.h"

namespace lantern {

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 16;
constexpr int kGlyphPixels = 8;
constexpr int kLabelHeight = kGlyphPixels + 4;
// The frame takes one pixel on each side of the screen, which is why the copy lands at left + 1
// and one row below the label.
constexpr int kFramedWidth = kScreenWidth + 2;
constexpr int kFramedHeight = kScreenHeight + 2;
constexpr int kCellWidth = kFramedWidth + kGap;
constexpr int kCellHeight = kLabelHeight + kFramedHeight + kGap;

// At least one column, so an empty sheet still has a width; 3 tiles give 3 columns, 12 give
// kSheetColumns.
int columnsFor(int tiles) { return std::clamp(tiles, 1, kSheetColumns); }
// Rounds up: 12 tiles at 5 a row give (12 + 4) / 5 = 3 rows.
int rowsFor(int tiles) { return (tiles + kSheetColumns - 1) / kSheetColumns; }

void drawText(Bitmap& picture, int x, int y, std::string_view text) {
    for (char c : text) {
        drawGlyphCell(picture, x, y, glyph8x8(uint8_t(c)), 1, 1);
        x += kGlyphPixels;
    }
}

void drawFrame(Bitmap& picture, int left, int top, int width, int height) {
    for (int x = left; x < left + width; ++x) {
        picture.set(x, top, 1);
        picture.set(x, top + height - 1, 1);
    }
    for (int y = top; y < top + height; ++y) {
        picture.set(left, y, 1);
        picture.set(left + width - 1, y, 1);
    }
}

// The screen's rows that a reader sees of this page, copied into the tile.
void copyPage(Bitmap& picture, int left, int top, const Bitmap& screen, int rows) {
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < kScreenWidth; x += Bitmap::kWordPixels)
            picture.writeBits(top + y, left + x, std::min(Bitmap::kWordPixels, kScreenWidth - x), screen.readBits(y, x));
}

std::string failureText(const std::string& name, const Halt& halt) {
    if (halt.exitCode == pc_error::kFileNotFound) return "no page script \"" + name + "\"";
    return "page script \"" + name + "\" cannot be read (run-time error " + std::to_string(halt.exitCode) + ")";
}

}  // namespace

// The last column and row have no gap after them, hence the subtraction: one tile makes a sheet 2
// * 8 + kFramedWidth pixels wide.
int sheetWidth(int tiles) { return 2 * kMargin + columnsFor(tiles) * kCellWidth - kGap; }
int sheetHeight(int tiles) { return 2 * kMargin + rowsFor(tiles) * kCellHeight - kGap; }

std::vector<std::string> sheetPageNames(const std::filesystem::path& folder, const BookLayout& layout) {
    int lastPage = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::optional<int> page = pageNumberOf(entry.path().filename().string());
        // Names that are no page number, and pages the layout does not hold, are skipped; a failed
        // folder read leaves lastPage at 0.
        if (page && layout.holdsPage(*page)) lastPage = std::max(lastPage, *page);
    }
    std::vector<std::string> names;
    for (int page = kFirstPage; page <= lastPage; ++page) names.push_back(pageName(page));
    names.emplace_back(kHelpPageName);
    names.emplace_back(kIndexPageName);
    return names;
}

ContactSheet makeContactSheet(const std::filesystem::path& folder, const std::vector<std::string>& pageNames) {
    ContactSheet sheet;
    sheet.tiles = int(pageNames.size());
    sheet.picture = Bitmap(sheetWidth(sheet.tiles), sheetHeight(sheet.tiles));
    DirectoryFiles files(folder);
    HeadlessPlatform headless(files);
    Viewer viewer(headless.platform);

    for (int index = 0; index < sheet.tiles; ++index) {
        const std::string& name = pageNames[size_t(index)];
        // Placement is row by row: index 7 is column 2 of row 1.
        const int left = kMargin + (index % kSheetColumns) * kCellWidth;
        const int top = kMargin + (index / kSheetColumns) * kCellHeight;
        drawText(sheet.picture, left, top, name);
        drawFrame(sheet.picture, left, top + kLabelHeight, kFramedWidth, kFramedHeight);

        try {
            presentPage(viewer, name, MenuBar::Hidden);
        } catch (const Halt& halt) {
            const std::string failure = failureText(name, halt);
            sheet.failures.push_back(failure);
            // Centred on the frame at 8 pixels a character, so a 30-character reason starts 120
            // pixels left of the frame's middle.
            drawText(sheet.picture, left + kFramedWidth / 2 - int(failure.size()) * kGlyphPixels / 2,
                     top + kLabelHeight + kFramedHeight / 2 - kGlyphPixels / 2, failure);
            continue;
        }
        // Only the page area: rows from the menu bar's down are the bar's.
        const int rows = isShownWithMenuBar(name) ? kMenuBarTop : kScreenHeight;
        copyPage(sheet.picture, left + 1, top + kLabelHeight + 1, headless.graphics.screen(), rows);
    }
    return sheet;
}

}  // namespace lantern
