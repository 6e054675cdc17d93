#pragma once
// Where on the screen a piece of text lands, worked out with the graphics service's own
// text rules, so the check can tell what falls off the screen or under the menu bar.

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/graphics.h"
#include "viewer/book_layout.h"

namespace lantern {

// Pixels from left to right and top to bottom, all included.
struct DrawnExtent {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool onScreen() const { return left >= 0 && top >= 0 && right < kScreenWidth && bottom < kScreenHeight; }
    bool reachesMenuBar() const { return bottom >= kMenuBarTop && top < kScreenHeight; }
};

// What a "bigtext" sets before it draws: its justification, its size line and its anchor.
struct BigTextLayout {
    HorizontalJustify horizontal = HorizontalJustify::Left;
    VerticalJustify vertical = VerticalJustify::Top;
    uint16_t size = 0;
    int16_t x = 0;
    int16_t y = 0;
};

// For a near miss of an alignment (other case, blanks), a hint in parentheses; else "".
std::string alignmentHint(std::string_view alignment);

// The box the text covers. graphics is used to measure only: its text style and
// justification are changed.
DrawnExtent measureBigText(Graphics& graphics, const BigTextLayout& layout, std::string_view text);

}  // namespace lantern
