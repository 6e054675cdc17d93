#include "pc/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace lantern {
namespace {

using Glyph = std::array<uint8_t, 8>;

bool isBlank(const Glyph& glyph) {
    return std::all_of(glyph.begin(), glyph.end(), [](uint8_t row) { return row == 0; });
}

// Where a glyph's strokes leave its cell: the lit pixels along each edge, as bit masks
// (rows for the left and right edges, top row first in the high bit; columns for the top
// and bottom edges). Box-drawing characters join only when these agree.
struct Edges {
    uint8_t top, bottom, left, right;
    bool operator==(const Edges&) const = default;
};

Edges edgesOf(const Glyph& glyph) {
    Edges edges{glyph[0], glyph[7], 0, 0};
    for (int row = 0; row < 8; ++row) {
        if (glyph[size_t(row)] & 0x80) edges.left |= uint8_t(0x80 >> row);
        if (glyph[size_t(row)] & 0x01) edges.right |= uint8_t(0x80 >> row);
    }
    return edges;
}

TEST(Glyph8x8, ZeroLooksLikeCapitalOAndPrintableCodesAreNotBlank) {
    EXPECT_EQ(glyph8x8('0'), glyph8x8('O'));
    EXPECT_NE(glyph8x8('0'), glyph8x8('Q'));
    // Blank: the null character, the space and the no-break space; every other code of
    // code page 437 is a visible character, the picture characters below 32 included.
    for (int code = 0; code < 256; ++code) {
        const bool blank = code == 0 || code == ' ' || code == 0xFF;
        EXPECT_EQ(isBlank(glyph8x8(uint8_t(code))), blank) << "code " << code;
    }
}

TEST(Glyph8x8, IsUprightAndNotMirrored) {
    // '/' runs from bottom left to top right; 'L' has its stem on the left, foot at the bottom.
    const Glyph& slash = glyph8x8('/');
    const auto topRow = std::find_if(slash.begin(), slash.end(), [](uint8_t row) { return row != 0; });
    const auto bottomRow = std::find_if(slash.rbegin(), slash.rend(), [](uint8_t row) { return row != 0; });
    EXPECT_LT(*topRow, *bottomRow);  // a smaller byte: lit further right

    const Glyph& l = glyph8x8('L');
    const auto foot = std::find_if(l.rbegin(), l.rend(), [](uint8_t row) { return row != 0; });
    for (auto row = l.begin(); row != foot.base() - 1; ++row) EXPECT_GT(*foot, *row);
}

TEST(Glyph8x8, BoxDrawingStrokesJoinAcrossCells) {
    const Edges horizontal = edgesOf(glyph8x8(196));        // single: 196 ─, 179 │
    const Edges vertical = edgesOf(glyph8x8(179));
    const Edges doubleHorizontal = edgesOf(glyph8x8(205));  // double: 205 ═, 186 ║
    const Edges doubleVertical = edgesOf(glyph8x8(186));
    ASSERT_NE(horizontal.left, 0);
    ASSERT_EQ(horizontal.left, horizontal.right);
    ASSERT_EQ(horizontal.top | horizontal.bottom, 0);
    ASSERT_NE(vertical.top, 0);
    ASSERT_EQ(vertical.top, vertical.bottom);
    ASSERT_EQ(vertical.left | vertical.right, 0);
    ASSERT_NE(doubleHorizontal.left, horizontal.left);
    ASSERT_NE(doubleVertical.top, vertical.top);

    struct Case {
        int code;
        bool up, down, left, right;
        bool doubleLines;
    };
    const Case cases[] = {
        {218, false, true, false, true, false},  // ┌
        {191, false, true, true, false, false},  // ┐
        {192, true, false, false, true, false},  // └
        {217, true, false, true, false, false},  // ┘
        {197, true, true, true, true, false},    // ┼
        {195, true, true, false, true, false},   // ├
        {194, false, true, true, true, false},   // ┬
        {201, false, true, false, true, true},   // ╔
        {187, false, true, true, false, true},   // ╗
        {200, true, false, false, true, true},   // ╚
        {188, true, false, true, false, true},   // ╝
        {206, true, true, true, true, true},     // ╬
    };
    for (const Case& c : cases) {
        const Edges& across = c.doubleLines ? doubleHorizontal : horizontal;
        const Edges& upright = c.doubleLines ? doubleVertical : vertical;
        const Edges expected{uint8_t(c.up ? upright.top : 0), uint8_t(c.down ? upright.bottom : 0),
                             uint8_t(c.left ? across.left : 0), uint8_t(c.right ? across.right : 0)};
        EXPECT_EQ(edgesOf(glyph8x8(uint8_t(c.code))), expected) << "code " << c.code;
    }
}

int lowestY(const StrokeGlyph& glyph) {
    return std::min_element(glyph.points.begin(), glyph.points.end(), [](auto a, auto b) { return a.y < b.y; })->y;
}
int highestY(const StrokeGlyph& glyph) {
    return std::max_element(glyph.points.begin(), glyph.points.end(), [](auto a, auto b) { return a.y < b.y; })->y;
}

TEST(Triplex, CapitalsRise21AboveTheBaselineAndDescendersReach7Below) {
    for (char capital : std::string("HEIT")) {
        EXPECT_EQ(highestY(triplexGlyph(uint8_t(capital))), 21) << capital;
        EXPECT_EQ(lowestY(triplexGlyph(uint8_t(capital))), 0) << capital;
    }
    for (char descender : std::string("gpqy")) EXPECT_EQ(lowestY(triplexGlyph(uint8_t(descender))), -7) << descender;
    EXPECT_EQ(lowestY(triplexGlyph('x')), 0);
}

TEST(Triplex, IsUprightAndNotMirrored) {
    // '/' rises to the right; the bar of 'T' is at the top, the foot of 'L' at the bottom right.
    const StrokeGlyph& slash = triplexGlyph('/');
    const auto [low, high] = std::minmax_element(slash.points.begin(), slash.points.end(),
                                                 [](auto a, auto b) { return a.y < b.y; });
    EXPECT_GT(high->x, low->x);
    const StrokeGlyph& l = triplexGlyph('L');
    const auto rightmost = std::max_element(l.points.begin(), l.points.end(), [](auto a, auto b) { return a.x < b.x; });
    EXPECT_LT(rightmost->y, 10);
}

TEST(Triplex, PrintableCharactersHaveAdvancesAndStrokesOthersAreEmpty) {
    EXPECT_GT(triplexGlyph(' ').advance, 0);
    EXPECT_TRUE(triplexGlyph(' ').points.empty());
    for (int code = 33; code <= 126; ++code) {
        const StrokeGlyph& glyph = triplexGlyph(uint8_t(code));
        EXPECT_GT(glyph.advance, 0) << "code " << code;
        ASSERT_FALSE(glyph.points.empty()) << "code " << code;
        EXPECT_FALSE(glyph.points.front().penDown) << "code " << code << " starts with a line from nowhere";
    }
    for (int code : {0, 10, 31, 127, 128, 200, 255}) {
        EXPECT_EQ(triplexGlyph(uint8_t(code)).advance, 0) << "code " << code;
        EXPECT_TRUE(triplexGlyph(uint8_t(code)).points.empty()) << "code " << code;
    }
}

}  // namespace
}  // namespace lantern
