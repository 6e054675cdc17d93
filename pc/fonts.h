#pragma once
// The two fonts of the graphics service and the text screen, generated at build time from
// Debian's packaged fonts (tools/fontgen). Nothing here is a copied font table.

#include <array>
#include <cstdint>
#include <span>

namespace lantern {

// The 8x8 glyph of a code page 437 character: eight row bytes from the top, the most
// significant bit the leftmost pixel. The digit 0 has the glyph of the capital O.
const std::array<uint8_t, 8>& glyph8x8(uint8_t code);

// One point of a stroked glyph, in font units: x to the right of the glyph's origin,
// y upwards from the baseline (capitals reach 21, descenders -7). penDown false starts a
// new stroke at this point; true draws a line from the previous point to it.
struct StrokePoint {
    int8_t x;
    int8_t y;
    bool penDown;
};

struct StrokeGlyph {
    int advance;                         // font units from this glyph's origin to the next one's
    std::span<const StrokePoint> points; // empty for a blank
};

// The Triplex glyph of a character 32 ... 126; other codes give an empty glyph of advance 0.
const StrokeGlyph& triplexGlyph(uint8_t code);

}  // namespace lantern
