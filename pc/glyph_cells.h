#pragma once
// The one way an 8x8 glyph gets onto a bitmap: the graphics service's text, the text
// screen and the labels of a contact sheet all draw their cells through it.

#include <algorithm>
#include <array>
#include <cstdint>

#include "pc/bitmap.h"

namespace lantern {

// A word whose first count (1 ... 64) pixels are set.
inline Bitmap::Word firstBits(int count) { return count >= 64 ? ~Bitmap::Word{0} : ~(~Bitmap::Word{0} >> count); }

// Draws the lit bits of the glyph rows with (x, y) as the cell's top-left corner, each
// bit a blockPixels x blockPixels square (1 and up) lit or cleared as value says; unlit
// bits leave the picture as it was. Parts off the bitmap are left out.
inline void drawGlyphCell(Bitmap& target, int x, int y, const std::array<uint8_t, 8>& rows, int blockPixels,
                          uint8_t value) {
    const bool lit = value != 0;
    if (blockPixels == 1) {
        // A row of the glyph is a byte: one masked merge into the row's word(s).
        for (int row = 0; row < 8; ++row)
            if (rows[size_t(row)] != 0) target.mergeBits(y + row, x, Bitmap::Word(rows[size_t(row)]) << 56, lit);
        return;
    }
    for (int row = 0; row < 8; ++row) {
        const uint8_t bits = rows[size_t(row)];
        if (bits == 0) continue;
        for (int column = 0; column < 8; ++column) {
            if (((bits >> (7 - column)) & 1) == 0) continue;
            const int left = x + column * blockPixels;
            for (int blockRow = 0; blockRow < blockPixels; ++blockRow)
                for (int done = 0; done < blockPixels; done += Bitmap::kWordPixels) {
                    const int count = std::min(Bitmap::kWordPixels, blockPixels - done);
                    target.mergeBits(y + row * blockPixels + blockRow, left + done, firstBits(count), lit);
                }
        }
    }
}

}  // namespace lantern
