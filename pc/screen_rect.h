#pragma once
// A rectangle of screen pixels, every edge included: the menu bar's frame, a highlight, the
// pixels a text covers. Its edges may lie off the screen (text placed past an edge).

namespace lantern {

struct ScreenRect {
    int left, top, right, bottom;

    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return bottom - top + 1; }
    constexpr bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace lantern
