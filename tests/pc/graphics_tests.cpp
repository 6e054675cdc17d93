// Settings, mode changes, pixels, bars, lines and rectangles of the graphics service.
#include "pc/graphics.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "pc/fill_patterns.h"
#include "pc/graphics_test_support.h"

namespace lantern {
namespace {

using testing::litBounds;
using testing::litCount;
using testing::picture;

// Keeps every palette and mode notification in the order received, so tests can check both which
// calls happened and how many.
struct RecordingListener : DisplayListener {
    std::vector<std::pair<int, int>> palettes;
    std::vector<bool> modes;
    void paletteChanged(int entry, int colour) override { palettes.emplace_back(entry, colour); }
    void modeChanged(bool graphicsMode) override { modes.push_back(graphicsMode); }
};

// The settings a freshly started or reset graphics mode must show.
void expectDefaultSettings(const GraphicsSettings& s) {
    EXPECT_EQ(s.colour, 1);
    EXPECT_EQ(s.fillPattern, 1);
    EXPECT_EQ(s.fillColour, 1);
    EXPECT_EQ(s.lineThickness, kNormWidth);
    EXPECT_EQ(s.font, TextFont::Default);
    EXPECT_EQ(s.textDirection, 0);
    EXPECT_EQ(s.charSize, 1);
    EXPECT_EQ(s.horizontal, HorizontalJustify::Left);
    EXPECT_EQ(s.vertical, VerticalJustify::Top);
    EXPECT_EQ(s.currentX, 0);
    EXPECT_EQ(s.currentY, 0);
    EXPECT_EQ(s.paletteEntry0, 15);
}

TEST(GraphicsLifecycle, InitGraphStartsTheTwoColourModeWithDefaults) {
    Graphics graphics;
    RecordingListener listener;
    graphics.setDisplayListener(&listener);
    // Registering the driver and the font must each report a non-negative result.
    EXPECT_GE(graphics.registerBgiDriver(), 0);
    EXPECT_GE(graphics.registerBgiFont(), 0);
    int driver = kDriverCga;
    int mode = kModeCgaHi;
    // Driver and mode are passed by reference; the checks that follow show they come back
    // unchanged.
    graphics.initGraph(driver, mode, "");
    EXPECT_EQ(driver, kDriverCga);
    EXPECT_EQ(mode, kModeCgaHi);
    EXPECT_TRUE(graphics.inGraphicsMode());
    EXPECT_EQ(graphics.displayColour(), 15);
    expectDefaultSettings(graphics.settings());
    EXPECT_EQ(litCount(graphics.screen()), 0);
    // Starting the mode notifies the listener exactly once, with true.
    EXPECT_EQ(listener.modes, std::vector<bool>{true});
}

// Everything set below differs from the defaults, so a reset that misses any field fails
// expectDefaultSettings.
TEST(GraphicsLifecycle, SetGraphModeClearsAndResetsEverySettingAfterRestoreCrtMode) {
    Graphics graphics = startedGraphics();
    RecordingListener listener;
    graphics.setDisplayListener(&listener);
    graphics.setColor(0);
    graphics.setFillStyle(7, 1);
    graphics.setLineStyle(0, 0, 3);
    graphics.setTextStyle(1, 0, 5);
    graphics.setTextJustify(2, 0);
    graphics.setPalette(0, 4);
    graphics.bar(0, 0, 10, 10);
    graphics.outText("AB");

    // Leaving graphics mode keeps both the settings and the drawn pixels.
    graphics.restoreCrtMode();
    EXPECT_FALSE(graphics.inGraphicsMode());
    EXPECT_EQ(graphics.settings().fillPattern, 7);  // kept while the text screen shows
    EXPECT_GT(litCount(graphics.screen()), 0);

    // Entering the mode again blanks the screen and restores every default, including palette
    // entry 0.
    graphics.setGraphMode(kModeCgaHi);
    EXPECT_TRUE(graphics.inGraphicsMode());
    expectDefaultSettings(graphics.settings());
    EXPECT_EQ(graphics.displayColour(), 15);
    EXPECT_EQ(litCount(graphics.screen()), 0);
    EXPECT_EQ(listener.modes, (std::vector<bool>{false, true}));
    // One notification comes from setPalette(0, 4); the other, restoring 15, comes from
    // setGraphMode.
    EXPECT_EQ(listener.palettes, (std::vector<std::pair<int, int>>{{0, 4}, {0, 15}}));
}

// Changes other than colours 0 to 15 on entry 0 are ignored and send no notification.
TEST(GraphicsSettings, SetPaletteChangesEntryZeroOnlyForColoursZeroToFifteen) {
    Graphics graphics = startedGraphics();
    RecordingListener listener;
    graphics.setDisplayListener(&listener);
    graphics.setPalette(0, 1);
    EXPECT_EQ(graphics.displayColour(), 1);
    graphics.setPalette(0, 0);
    EXPECT_EQ(graphics.displayColour(), 0);
    // 16 and −1 are out of range, and entry 1 is not entry 0, so all three calls leave the colour
    // at 0.
    graphics.setPalette(0, 16);
    graphics.setPalette(0, -1);
    graphics.setPalette(1, 5);
    EXPECT_EQ(graphics.displayColour(), 0);
    EXPECT_EQ(listener.palettes, (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}}));
}

TEST(GraphicsSettings, RefusedValuesKeepTheStyleInForce) {
    Graphics graphics = startedGraphics();
    // Pattern 11 with colour 0 is the style each refused call must leave in place.
    graphics.setFillStyle(11, 0);
    graphics.setLineStyle(0, 0, 3);
    // Pattern 12 or −1, fill colour 2 or −1, and pattern 255 are each refused as a whole pair, so
    // the pattern and the colour both keep their values.
    for (auto [pattern, colour] : {std::pair{12, 1}, {-1, 1}, {7, 2}, {7, -1}, {255, 0}}) {
        graphics.setFillStyle(pattern, colour);
        EXPECT_EQ(graphics.settings().fillPattern, 11) << pattern << "," << colour;
        EXPECT_EQ(graphics.settings().fillColour, 0) << pattern << "," << colour;
    }
    // Thickness 4 and −1 are refused, so 3 stays.
    graphics.setLineStyle(0, 0, 4);
    graphics.setLineStyle(0, 0, -1);
    EXPECT_EQ(graphics.settings().lineThickness, 3);
    // Horizontal justify 3 and font 2 are refused, leaving Left and the default font.
    graphics.setTextJustify(3, 0);
    graphics.setTextStyle(2, 0, 4);
    EXPECT_EQ(graphics.settings().horizontal, HorizontalJustify::Left);
    EXPECT_EQ(graphics.settings().font, TextFont::Default);
}

TEST(GraphicsSettings, ClearDeviceBlanksAndHomesButKeepsSettings) {
    Graphics graphics = startedGraphics();
    graphics.setFillStyle(9, 1);
    graphics.bar(0, 0, 639, 199);
    graphics.outText("moved");
    // Five 8-pixel cells advance the position by 40.
    ASSERT_EQ(graphics.settings().currentX, 40);
    graphics.clearDevice();
    EXPECT_EQ(litCount(graphics.screen()), 0);
    EXPECT_EQ(graphics.settings().currentX, 0);
    EXPECT_EQ(graphics.settings().currentY, 0);
    EXPECT_EQ(graphics.settings().fillPattern, 9);
}

// Colour 3 and 1 light a pixel; colours 2 and 258 draw it unlit, since only the low bit counts.
TEST(GraphicsPixels, PutPixelUsesColourModTwoAndIgnoresOffScreen) {
    Graphics graphics = startedGraphics();
    graphics.putPixel(0, 0, 3);
    graphics.putPixel(639, 199, 1);
    graphics.putPixel(5, 5, 2);
    EXPECT_EQ(graphics.screen().get(0, 0), 1);
    EXPECT_EQ(graphics.screen().get(639, 199), 1);
    graphics.putPixel(0, 0, 258);
    EXPECT_EQ(graphics.screen().get(0, 0), 0);
    // Every point is one step or more off the screen, including both 16-bit extremes, so none is
    // drawn.
    for (auto [x, y] : {std::pair{-1, 0}, {640, 0}, {0, -1}, {0, 200}, {-32768, 32767}})
        graphics.putPixel(int16_t(x), int16_t(y), 1);
    // Only (639, 199) remains lit: (0, 0) was cleared by colour 258 and (5, 5) was drawn unlit.
    EXPECT_EQ(litCount(graphics.screen()), 1);
}

// A lit bar underneath lets the line's colour show: colour 2 clears the pixel, and −1 lights it
// again.
TEST(GraphicsPixels, DrawingColourIsTakenModTwo) {
    Graphics graphics = startedGraphics();
    graphics.bar(0, 0, 20, 20);
    graphics.setColor(2);
    graphics.line(0, 10, 20, 10);
    EXPECT_EQ(graphics.screen().get(10, 10), 0);
    graphics.setColor(-1);
    graphics.line(0, 10, 20, 10);
    EXPECT_EQ(graphics.screen().get(10, 10), 1);
}

TEST(GraphicsBar, FillsCornersIncludedInEitherOrder) {
    for (auto [x1, y1, x2, y2] : {std::tuple{10, 20, 13, 22}, {13, 22, 10, 20}, {13, 20, 10, 22}}) {
        Graphics graphics = startedGraphics();
        graphics.bar(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2));
        // Columns 10 to 13 and rows 20 to 22, both corners included, make a 4 by 3 block.
        EXPECT_EQ(litCount(graphics.screen()), 4 * 3);
        EXPECT_EQ(litBounds(graphics.screen()), (testing::Bounds{10, 20, 13, 22}));
    }
}

TEST(GraphicsBar, DrawnCutToTheScreenOnlyWhenACornerIsOnIt) {
    Graphics graphics = startedGraphics();
    // With one corner on the screen, the bar is cut to columns 0..2 and rows 0..1.
    graphics.bar(-5, -5, 2, 1);  // (2, 1) is on the screen
    EXPECT_EQ(litBounds(graphics.screen()), (testing::Bounds{0, 0, 2, 1}));
    graphics.clearDevice();
    // Corner (635, 195) is on the screen, so the bar is cut to the last 5 columns and rows.
    graphics.bar(635, 195, 700, 300);
    EXPECT_EQ(litCount(graphics.screen()), 5 * 5);
    graphics.clearDevice();
    graphics.bar(-1, -1, 640, 200);  // covers the screen, but no corner lies on it
    // Neither (−100, 50) nor (700, 60) lies on the screen, so this bar, which crosses the screen,
    // draws nothing either.
    graphics.bar(-100, 50, 700, 60);
    EXPECT_EQ(litCount(graphics.screen()), 0);
}

TEST(GraphicsBar, PatternsAreAnchoredToTheScreenAndWriteUnlitPixelsToo) {
    for (int pattern : {0, 2, 7, 9, 11}) {
        Graphics graphics = startedGraphics();
        graphics.bar(0, 0, 639, 199);  // lit underneath: clear pattern bits must unlight it
        graphics.setFillStyle(pattern, 0);
        graphics.bar(3, 5, 20, 17);
        // The expected bit is looked up from the screen position (y % 8, x % 8), not from the
        // offset within the bar. That ties each pattern to the screen.
        const PatternRows& rows = kFillPatterns[size_t(pattern)];
        for (int y = 5; y <= 17; ++y)
            for (int x = 3; x <= 20; ++x)
                ASSERT_EQ(graphics.screen().get(x, y), (rows[size_t(y % 8)] >> (7 - x % 8)) & 1)
                    << "pattern " << pattern << " at " << x << "," << y;
        // The pixels just left of and just right of the bar keep the lit background.
        EXPECT_EQ(graphics.screen().get(2, 5), 1);
        EXPECT_EQ(graphics.screen().get(21, 17), 1);
    }
}

// Pattern 1 with colour 0 clears the inner 6 by 6 of a lit 10 by 10, leaving 100 − 36 lit.
TEST(GraphicsBar, SolidFillTakesTheFillColour) {
    Graphics graphics = startedGraphics();
    graphics.bar(0, 0, 9, 9);
    graphics.setFillStyle(1, 0);
    graphics.bar(2, 2, 7, 7);
    EXPECT_EQ(litCount(graphics.screen()), 100 - 36);
}

// Seven pixels over a run of 6 and a rise of 2, as 2, 3 and 2 per row, drawn the same from either
// end.
TEST(GraphicsLine, OnePixelLineNearestTheIdealWithBothEndsEitherWay) {
    for (bool reversed : {false, true}) {
        Graphics graphics = startedGraphics();
        if (reversed)
            graphics.line(16, 12, 10, 10);
        else
            graphics.line(10, 10, 16, 12);
        EXPECT_EQ(picture(graphics.screen(), 9, 9, 17, 13),
                  ".........\n"
                  ".##......\n"
                  "...###...\n"
                  "......##.\n"
                  ".........\n");
    }
}

// A thick line is three copies moved by one pixel across its main direction, with no extension
// along it.
TEST(GraphicsLine, ThicknessThreeCopiesAcrossTheMainDirectionWithoutLongerEnds) {
    struct Case {
        int x1, y1, x2, y2;
        testing::Bounds bounds;
        int lit;
    };
    // Horizontal is 11 pixels times 3 = 33. The 45-degree line is 6 pixels times 3 = 18, within
    // rows 9 to 16. The steep line is 7 pixels times 3 = 21, within columns 9 to 13.
    const Case cases[] = {
        {10, 10, 20, 10, {10, 9, 20, 11}, 33},   // horizontal: shifted in y
        {10, 10, 10, 20, {9, 10, 11, 20}, 33},   // vertical: shifted in x
        {10, 10, 15, 15, {10, 9, 15, 16}, 18},   // 45 degrees counts as flat: shifted in y
        {10, 10, 12, 16, {9, 10, 13, 16}, 21},   // steep: shifted in x
    };
    for (const Case& c : cases) {
        Graphics graphics = startedGraphics();
        graphics.setLineStyle(0, 0, 3);
        graphics.line(int16_t(c.x1), int16_t(c.y1), int16_t(c.x2), int16_t(c.y2));
        EXPECT_EQ(litBounds(graphics.screen()), c.bounds) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        EXPECT_EQ(litCount(graphics.screen()), c.lit) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    }
}

// Thickness 0, 1 and 2 all draw the 11-pixel line one pixel wide.
TEST(GraphicsLine, ThicknessZeroOneAndTwoDrawOnePixelLines) {
    for (int thickness : {0, 1, 2}) {
        Graphics graphics = startedGraphics();
        graphics.setLineStyle(0, 0, thickness);
        graphics.line(10, 10, 20, 10);
        EXPECT_EQ(litCount(graphics.screen()), 11) << thickness;
    }
}

TEST(GraphicsRectangle, FourSidesWithoutFill) {
    Graphics graphics = startedGraphics();
    // Corners may come in either order; the outline includes both corners and leaves the inside
    // unlit.
    graphics.rectangle(5, 3, 1, 1);
    EXPECT_EQ(picture(graphics.screen(), 0, 0, 6, 4),
              ".......\n"
              ".#####.\n"
              ".#...#.\n"
              ".#####.\n"
              ".......\n");
}

// Each thick side reaches one pixel past the frame on each side of its line. The sides are not
// lengthened, so the four outermost diagonal corner pixels stay unlit.
TEST(GraphicsRectangle, ThickFrameLeavesTheFourOuterCornerPixelsUnlit) {
    Graphics graphics = startedGraphics();
    graphics.setLineStyle(0, 0, 3);
    graphics.rectangle(93, 86, 547, 114);
    const Bitmap& screen = graphics.screen();
    for (auto [x, y] : {std::pair{92, 85}, {548, 85}, {548, 115}, {92, 115}})
        EXPECT_EQ(screen.get(x, y), 0) << x << "," << y;
    for (auto [x, y] : {std::pair{93, 85}, {92, 86}, {547, 85}, {548, 86}, {548, 114}, {547, 115},
                        {93, 115}, {92, 114}, {94, 87}, {546, 113}})
        EXPECT_EQ(screen.get(x, y), 1) << x << "," << y;
    // (95, 88) is two pixels in from the corner, just past the frame's inner edge at (94, 87).
    EXPECT_EQ(screen.get(95, 88), 0);  // inside the three-pixel frame
    EXPECT_EQ(litBounds(screen), (testing::Bounds{92, 85, 548, 115}));
}

}  // namespace
}  // namespace lantern
