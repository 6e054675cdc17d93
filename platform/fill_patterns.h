#pragma once
// The twelve fill patterns of the graphics library as data: eight row bytes from the top,
// the most significant bit the leftmost pixel, a set bit lit and a clear bit unlit.
// Patterns are tiled from the screen's top-left corner, so neighbouring fills line up.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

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

// A fill style spread out to one byte per pixel over eight whole rows of a bitmap, so a
// span of any fill is a plain copy out of the row it falls on.
class FillTile {
public:
    FillTile(const PatternRows& rows, int width) : width_(width), pixels_(size_t(width) * 8) {
        // Each row's first eight pixels, then copied over itself in doubling lengths: the
        // fill style is set at every menu bar and page, so this is kept cheap.
        for (int row = 0; row < 8; ++row) {
            uint8_t* out = pixels_.data() + size_t(row) * size_t(width);
            const int first = std::min(width, 8);
            for (int x = 0; x < first; ++x) out[x] = (rows[size_t(row)] >> (7 - x)) & 1;
            for (int done = first; done < width; done *= 2)
                std::copy_n(out, std::min(done, width - done), out + done);
        }
    }
    // Pixels x = 0 ... width - 1 of the screen row y (any y >= 0).
    const uint8_t* row(int y) const { return &pixels_[size_t(y & 7) * width_]; }

private:
    int width_;
    std::vector<uint8_t> pixels_;
};

}  // namespace lantern
