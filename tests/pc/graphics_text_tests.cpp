// Text placement in the 8x8 font and the stroked Triplex font. Expected pixels come from
// the fonts' own data, so the checks are about position, justification and clipping.
#include <gtest/gtest.h>

#include <string>

#include "pc/fonts.h"
#include "pc/graphics.h"
#include "pc/graphics_test_support.h"

namespace lantern {
namespace {

using testing::Bounds;
using testing::litBounds;
using testing::litCount;

// The screen with text's 8x8 glyphs put at (left, top), size 1, set bits lit.
Bitmap glyphsAt(std::string_view text, int left, int top) {
    // A blank screen-sized bitmap; only the glyphs' set bits are added.
    Bitmap expected(kScreenWidth, kScreenHeight);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto& rows = glyph8x8(uint8_t(text[i]));
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                if ((rows[size_t(row)] >> (7 - column)) & 1) expected.set(left + int(i) * 8 + column, top + row, 1);
    }
    return expected;
}

// Horizontal 0, 1 and 2 are Left, Center and Right; vertical 0, 1 and 2 are Bottom, Center and
// Top.
TEST(BitmapText, JustificationPlacesTheCells) {
    struct Case {
        int horizontal, vertical, x, y;
        std::string text;
        int left, top;
    };
    const Case cases[] = {
        {0, 2, 10, 20, "AB", 10, 20},   // Left, Top: (x, y) is the first cell's top-left
        {1, 2, 100, 20, "ABC", 89, 20}, // Center: x - 24 div 2 + 1
        {1, 2, 100, 20, "AB", 93, 20},
        {2, 2, 100, 20, "AB", 84, 20},  // Right: x - width
        {0, 1, 10, 20, "AB", 10, 16},   // vertical Center: top at y - 4
        {0, 0, 10, 20, "AB", 10, 13},   // Bottom: the cells' bottom row at y
    };
    for (const Case& c : cases) {
        Graphics graphics = startedGraphics();
        graphics.setTextJustify(c.horizontal, c.vertical);
        graphics.outTextXY(int16_t(c.x), int16_t(c.y), c.text);
        // The whole screen must match, so a misplaced or stray pixel anywhere fails.
        EXPECT_EQ(graphics.screen(), glyphsAt(c.text, c.left, c.top))
            << c.horizontal << "," << c.vertical << " " << c.text;
        EXPECT_GT(litCount(graphics.screen()), 0);
    }
}

TEST(BitmapText, OnlyWholeCellsOnTheScreenAndNothingWhenStartingLeftOfZero) {
    struct Case {
        int x, y;
        std::string text;
        std::string drawn;
        int left, top;
    };
    // A cell is drawn only if all of its 8 by 8 pixels fit. "AB" at x = 624 fills x = 624..639,
    // and C would start at 640.
    const Case cases[] = {
        {624, 0, "ABC", "AB", 624, 0},   // C's cell would reach x = 647
        {632, 192, "AB", "A", 632, 192},  // the last cell that fits, bottom row 199
        {0, 193, "AB", "", 0, 0},         // the cells would reach row 200
        {0, -1, "AB", "", 0, 0},
        {-1, 50, "AB", "", 0, 0},         // starts left of 0: not even B is drawn
    };
    for (const Case& c : cases) {
        Graphics graphics = startedGraphics();
        graphics.outTextXY(int16_t(c.x), int16_t(c.y), c.text);
        EXPECT_EQ(graphics.screen(), glyphsAt(c.drawn, c.left, c.top)) << c.x << "," << c.y;
    }
    Graphics centred = startedGraphics();
    centred.setTextJustify(1, 2);
    // "ABCD" is 32 wide, so centring gives 10 − 16 + 1 = −5, which is left of 0, so nothing is
    // drawn.
    centred.outTextXY(10, 50, "ABCD");  // would start at x = -5
    EXPECT_EQ(litCount(centred.screen()), 0);
}

TEST(BitmapText, OnlySetGlyphPixelsAreDrawnInTheDrawingColour) {
    Graphics graphics = startedGraphics();
    graphics.bar(0, 0, 7, 7);
    graphics.setColor(2);  // drawn unlit
    graphics.outTextXY(0, 0, "A");
    const Bitmap glyph = glyphsAt("A", 0, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(graphics.screen().get(x, y), 1 - glyph.get(x, y)) << x << "," << y;
}

TEST(BitmapText, SizeZeroDrawsLikeOneAndLargerSizesScaleTheCells) {
    Graphics one = startedGraphics();
    one.outTextXY(10, 10, "Hi");
    Graphics zero = startedGraphics();
    zero.setTextStyle(0, 0, 0);
    zero.outTextXY(10, 10, "Hi");
    EXPECT_EQ(zero.screen(), one.screen());
    // Size 0 measures like size 1: 2 cells of 8.
    EXPECT_EQ(zero.textWidth("Hi"), 16);

    Graphics three = startedGraphics();
    three.setTextStyle(0, 0, 3);
    three.outTextXY(10, 10, "H");
    // Size 3 makes each cell 24 wide, so two characters measure 48.
    EXPECT_EQ(three.textWidth("Hi"), 48);
    // Each glyph pixel becomes a 3 by 3 block, so nine times as many pixels are lit.
    EXPECT_EQ(litCount(three.screen()), 9 * litCount(glyphsAt("H", 0, 0)));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(three.screen().get(10 + 3 * x + 2, 10 + 3 * y + 1), glyphsAt("H", 0, 0).get(x, y));
}

TEST(BitmapText, OutTextDrawsAtThePositionAndMovesOnOnlyWhenLeftJustified) {
    Graphics graphics = startedGraphics();
    graphics.outText("AB");
    graphics.outText("C");
    EXPECT_EQ(graphics.screen(), glyphsAt("ABC", 0, 0));
    // The two calls move the position by 16 and then 8, to 24.
    EXPECT_EQ(graphics.settings().currentX, 24);
    EXPECT_EQ(graphics.settings().currentY, 0);
    graphics.setTextJustify(1, 2);
    graphics.outText("D");
    // With centred text, outText draws but leaves the position at 24.
    EXPECT_EQ(graphics.settings().currentX, 24);
}

// Font units scaled like the service: size 2 by 2/3, size 5 by 4/3, truncated.
int scaled(int units, int charSize) { return charSize == 2 ? units * 2 / 3 : units * 4 / 3; }

// Fields start inverted, so the first point sets every one. A glyph with no points stays inverted.
struct GlyphExtent {
    int minX = 127, maxX = -128, minY = 127, maxY = -128;
};

GlyphExtent extentOf(char c) {
    GlyphExtent extent;
    for (const StrokePoint& point : triplexGlyph(uint8_t(c)).points) {
        extent.minX = std::min<int>(extent.minX, point.x);
        extent.maxX = std::max<int>(extent.maxX, point.x);
        extent.minY = std::min<int>(extent.minY, point.y);
        extent.maxY = std::max<int>(extent.maxY, point.y);
    }
    return extent;
}

TEST(TriplexText, WidthIsTheSumOfTheTruncatedScaledAdvances) {
    Graphics graphics = startedGraphics();
    for (int size : {2, 5}) {
        graphics.setTextStyle(1, 0, size);
        const std::string text = "H.g ...";
        int expected = 0;
        // Each advance is scaled and truncated on its own before summing, which can differ from
        // scaling the summed advances.
        for (char c : text) expected += scaled(triplexGlyph(uint8_t(c)).advance, size);
        EXPECT_EQ(graphics.textWidth(text), expected) << size;
    }
    // Guards against a font table with no data, which would make the checks above pass with width
    // 0.
    EXPECT_GT(graphics.textWidth("H"), 0) << "the Triplex font is missing";
}

TEST(TriplexText, JustificationPlacesOriginAndBaseline) {
    const GlyphExtent h = extentOf('H');
    const GlyphExtent g = extentOf('g');
    ASSERT_EQ(h.maxY, 21) << "capitals rise 21 units";
    ASSERT_EQ(g.minY, -7) << "descenders reach 7 units down";
    struct Case {
        int size, horizontal, vertical, x, y;
        char c;
        int originX, baseline;
    };
    // Capitals rise 21 units and descenders fall 7. At size 2 these scale to 14 and −4 (truncated
    // toward zero), so Center puts the baseline at 50 + 18/2 = 59. At size 5 they scale to 28 and
    // −9, giving 50 + 37/2 = 68.
    const Case cases[] = {
        {2, 0, 1, 100, 50, 'H', 100, 59},                                  // Center: y + 18 div 2
        {5, 0, 1, 100, 50, 'H', 100, 68},                                  // y + 37 div 2
        {5, 1, 1, 320, 100, 'H', 320 - scaled(triplexGlyph('H').advance, 5) / 2 + 1, 118},
        {2, 2, 1, 320, 100, 'H', 320 - scaled(triplexGlyph('H').advance, 2), 109},
        {2, 0, 2, 100, 50, 'H', 100, 50 + 14},                             // Top: capitals' top at y
        {5, 0, 0, 100, 50, 'g', 100, 50 - 9},                              // Bottom: descenders end at y
    };
    for (const Case& c : cases) {
        Graphics graphics = startedGraphics();
        graphics.setTextStyle(1, 0, c.size);
        graphics.setTextJustify(c.horizontal, c.vertical);
        graphics.outTextXY(int16_t(c.x), int16_t(c.y), std::string(1, c.c));
        const GlyphExtent e = extentOf(c.c);
        // Font y grows upward, so screen rows run from baseline − scaled maxY at the top to
        // baseline − scaled minY at the bottom.
        EXPECT_EQ(litBounds(graphics.screen()),
                  (Bounds{c.originX + scaled(e.minX, c.size), c.baseline - scaled(e.maxY, c.size),
                          c.originX + scaled(e.maxX, c.size), c.baseline - scaled(e.minY, c.size)}))
            << c.c << " size " << c.size << " justify " << c.horizontal << "," << c.vertical;
    }
}

// textBox is what the check measures text with: it must be where outTextXY draws. The
// full block (219) fills its whole cell; "Hg" reaches from the capitals' top to the end
// of the descenders.
TEST(TextBox, CoversWhatOutTextXYDraws) {
    struct Case {
        int font, size, horizontal, vertical;
    };
    const Case cases[] = {{0, 1, 0, 2}, {0, 1, 1, 1}, {0, 2, 2, 0}, {1, 2, 0, 2},
                          {1, 2, 1, 1}, {1, 5, 2, 1}, {1, 5, 0, 0}};
    for (const Case& c : cases) {
        Graphics graphics = startedGraphics();
        graphics.setTextStyle(c.font, 0, c.size);
        graphics.setTextJustify(c.horizontal, c.vertical);
        // Font 0 draws three full cells, so its lit area fills the box. "Hg" spans from the
        // capitals' top to the descenders' end.
        const std::string text = c.font == 0 ? "\xDB\xDB\xDB" : "Hg";
        graphics.outTextXY(320, 100, text);
        const ScreenRect box = graphics.textBox(320, 100, text);
        const Bounds lit = litBounds(graphics.screen());
        SCOPED_TRACE(::testing::Message() << "font " << c.font << " size " << c.size << " justify " << c.horizontal
                                        << "," << c.vertical);
        // The box is exactly textWidth wide, counting both end columns.
        EXPECT_EQ(box.right - box.left + 1, graphics.textWidth(text));
        EXPECT_EQ(lit.top, box.top);
        EXPECT_EQ(lit.bottom, box.bottom);
        // Triplex strokes need not reach the sides of their advance, so only containment is
        // checked horizontally.
        EXPECT_GE(lit.left, box.left);
        EXPECT_LE(lit.right, box.right);
        if (c.font == 0) {
            EXPECT_EQ(lit, (Bounds{box.left, box.top, box.right, box.bottom}));
        }
    }
}

TEST(TriplexText, StrokesAreOnePixelWideInTheDrawingColourWhateverTheLineStyle) {
    Graphics thin = startedGraphics();
    thin.setTextStyle(1, 0, 5);
    thin.outTextXY(10, 10, "Lantern");
    Graphics thick = startedGraphics();
    thick.setLineStyle(0, 0, 3);
    thick.setTextStyle(1, 0, 5);
    thick.outTextXY(10, 10, "Lantern");
    // Thickness 3 changes nothing: Triplex strokes are always drawn one pixel wide.
    EXPECT_EQ(thick.screen(), thin.screen());
    EXPECT_GT(litCount(thin.screen()), 100);

    // Redrawing the same text in colour 0 clears every pixel lit by the first drawing, so both
    // drawings hit exactly the same pixels.
    thin.setColor(0);
    thin.outTextXY(10, 10, "Lantern");
    EXPECT_EQ(litCount(thin.screen()), 0);
}

}  // namespace
}  // namespace lantern
