#pragma once
// The 80x25 text screen as a grid of code page 437 characters with a cursor. Console
// implementations write into it; frontends draw it with the 8x8 font on the same
// 640x200 screen as graphics.

#include <array>
#include <cstdint>
#include <string_view>

#include "pc/bitmap.h"

namespace lantern {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

class TextScreen {
public:
    TextScreen() { clear(); }

    // Blanks every cell and puts the cursor at column 1, row 1.
    void clear();
    // Moves the cursor; values outside the screen are ignored, as on the PC.
    void gotoXY(int column, int row);
    // Writes characters at the cursor, wrapping at column 80 and scrolling at row 25.
    void write(std::string_view text);
    // Column 1 of the next row, scrolling at the bottom.
    void newLine();
    // Removes the character left of the cursor on its row (the line editor's Backspace).
    void backspace();

    int cursorColumn() const { return column_; }  // 1 ... 80
    int cursorRow() const { return row_; }        // 1 ... 25
    uint8_t at(int column, int row) const { return cells_[size_t(row - 1) * kTextColumns + (column - 1)]; }
    // The text of one row, trailing blanks removed.
    std::string_view rowText(int row) const;

    // Draws every cell's 8x8 glyph onto a 640x200 bitmap (lit = 1), with the cursor as an
    // underline in its cell when showCursor is true.
    void render(Bitmap& target, bool showCursor) const;

private:
    void scroll();

    std::array<uint8_t, kTextColumns * kTextRows> cells_{};
    int column_ = 1;
    int row_ = 1;
};

}  // namespace lantern
