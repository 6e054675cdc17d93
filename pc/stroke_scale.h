#pragma once
// How big a stroked-font text is drawn at each character size: every font unit, in x and
// y alike, is multiplied by numerator / denominator and truncated toward zero. The book
// uses sizes 2 (2/3) and 5 (4/3); the rest of the ladder grows the same way, with 4 as
// the font's own size, size 0 drawn like it and sizes above 10 like 10.

#include <array>

namespace lantern {

// Font units above the baseline of the capitals and below it of the descenders.
inline constexpr int kStrokeCapitalUnits = 21;
inline constexpr int kStrokeDescenderUnits = 7;

struct StrokeScale {
    int numerator;
    int denominator;
    int apply(int units) const { return units * numerator / denominator; }
};

inline StrokeScale strokeScaleForSize(int charSize) {
    static constexpr std::array<StrokeScale, 11> kLadder = {{
        {1, 1}, {3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3}, {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1},
    }};
    if (charSize < 0) charSize = 0;
    if (charSize > 10) charSize = 10;
    return kLadder[size_t(charSize)];
}

}  // namespace lantern
