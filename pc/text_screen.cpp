/*
 * Keeps the 80x25 text screen as a flat array of character codes, row after row, with a 1-based
 * cursor that writing, line ends and backspace move. Rendering turns the cells into 8x8 glyphs on
 * a bitmap. Cell (column, row) sits at index (row - 1) * 80 + column - 1, so column 80 of row 25
 * is index 1999.
 */
#include "pc/text_screen.h"

#include <algorithm>
#include <cstring>

#include "pc/fonts.h"
#include "pc/glyph_cells.h"

namespace lantern {

void TextScreen::clear() {
    cells_.fill(' ');
    column_ = 1;
    row_ = 1;
}

void TextScreen::gotoXY(int column, int row) {
    if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) return;
    column_ = column;
    row_ = row;
}

void TextScreen::write(std::string_view text) {
    for (char c : text) {
        const auto code = static_cast<uint8_t>(c);
        // A carriage return and a line feed act apart: '\r' only goes back to column 1 and '\n'
        // only goes down, so a new line at column 1 takes "\r\n".
        if (code == '\r') {
            column_ = 1;
        } else if (code == '\n') {
            if (row_ == kTextRows) scroll(); else ++row_;
        } else {
            cells_[size_t(row_ - 1) * kTextColumns + (column_ - 1)] = code;
            // Writing in column 80 leaves the cursor at column 1 of the next row, scrolling when
            // that was row 25.
            if (++column_ > kTextColumns) newLine();
        }
    }
}

void TextScreen::newLine() {
    column_ = 1;
    if (row_ == kTextRows) scroll(); else ++row_;
}

void TextScreen::backspace() {
    if (column_ == 1) return;
    --column_;
    cells_[size_t(row_ - 1) * kTextColumns + (column_ - 1)] = ' ';
}

std::string_view TextScreen::rowText(int row) const {
    // The view points into the cells, so it changes when they do; row is not checked and must be 1
    // ... 25.
    const char* start = reinterpret_cast<const char*>(&cells_[size_t(row - 1) * kTextColumns]);
    size_t length = kTextColumns;
    while (length > 0 && start[length - 1] == ' ') --length;
    return {start, length};
}

void TextScreen::scroll() {
    std::memmove(cells_.data(), cells_.data() + kTextColumns, size_t(kTextColumns) * (kTextRows - 1));
    std::fill(cells_.end() - kTextColumns, cells_.end(), uint8_t{' '});
}

void TextScreen::render(Bitmap& target, bool showCursor) const {
    target.clear();
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            drawGlyphCell(target, column * 8, row * 8, glyph8x8(cells_[size_t(row) * kTextColumns + column]), 1, 1);
        }
    }
    if (showCursor) {
        const int x0 = (column_ - 1) * 8;
        // The underline is the cell's bottom pixel row: row 25 gives y = 24 * 8 + 7 = 199, the
        // screen's last.
        const int y = (row_ - 1) * 8 + 7;
        target.mergeBits(y, x0, Bitmap::Word{0xFF} << 56, true);
    }
}

}  // namespace lantern
