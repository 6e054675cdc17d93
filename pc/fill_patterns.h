#pragma once
// The twelve fill patterns of the graphics library as data: eight row bytes from the top,
// the most significant bit the leftmost pixel, a set bit lit and a clear bit unlit.
// Patterns are tiled from the screen's top-left corner, so neighbouring fills line up.

#include <array>
#include <cstdint>

namespace lantern {

inline constexpr int kFillPatternCount = 12;
inline constexpr int kSolidFillPattern = 1;

using PatternRows = std::array<uint8_t, 8>;

inline constexpr std::array<PatternRows, kFillPatternCount> kFillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 0 empty: background only
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // 1 solid (in colour 1)
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // 2 horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 3 light slashes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // 4 thick slashes
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // 5 thick backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // 6 light backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // 7 hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 8 cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // 9 interleave
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // 10 wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // 11 close dots
}};

// The rows a fill style lays down. Only the solid pattern takes the fill colour; every
// other pattern is drawn with its own bits whatever the colour.
inline PatternRows fillPatternRows(int pattern, int colour) {
    if (pattern == kSolidFillPattern) {
        PatternRows rows{};
        rows.fill(colour != 0 ? 0xFF : 0x00);
        return rows;
    }
    return kFillPatterns[size_t(pattern)];
}

// A fill style as eight row words: each pattern byte repeated across 64 pixels. Patterns
// repeat every 8 pixels from the screen's left edge, so the same word fits every word of
// a packed row, and a span of any fill is a masked word copy.
class FillTile {
public:
    explicit FillTile(const PatternRows& rows) {
        for (size_t row = 0; row < 8; ++row) words_[row] = uint64_t(rows[row]) * 0x0101010101010101ull;
    }
    // The width is that of the bitmap filled; a tile fits every width.
    FillTile(const PatternRows& rows, int /*width*/) : FillTile(rows) {}
    // The pattern of row y (any y >= 0) for every word of it.
    uint64_t rowWord(int y) const { return words_[size_t(y & 7)]; }
    // Every row the same (solid or empty fills).
    bool isUniform() const {
        for (uint64_t word : words_)
            if (word != words_[0]) return false;
        return true;
    }

private:
    std::array<uint64_t, 8> words_{};
};

}  // namespace lantern
