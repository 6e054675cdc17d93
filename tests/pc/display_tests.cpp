#include "pc/display.h"

#include <gtest/gtest.h>

#include <vector>

namespace lantern {
namespace {

// The graphics screen in the display colour; once the graphics mode is left, the text
// screen in light grey with its cursor only when it shows.
TEST(Display, TheFrameIsTheGraphicsScreenOrTheTextScreen) {
    Graphics graphics = startedGraphics();
    graphics.putPixel(5, 7, 1);
    graphics.setPalette(0, 4);
    TextScreen text;
    text.write("A");

    Frame frame = composeFrame(graphics, text, true);
    EXPECT_EQ(frame.pixels, graphics.screen());
    EXPECT_EQ(frame.paletteIndex(5, 7), 4);
    EXPECT_EQ(frame.paletteIndex(6, 7), 0);

    graphics.restoreCrtMode();
    composeFrame(graphics, text, false, frame);
    EXPECT_EQ(frame.colour, kTextScreenColour);
    Bitmap expected(kScreenWidth, kScreenHeight);
    text.render(expected, false);
    EXPECT_EQ(frame.pixels, expected);
    EXPECT_NE(composeFrame(graphics, text, true).pixels, expected);  // the cursor after "A"
}

TEST(Display, PixelsAreOpaqueInThePaletteColourOrBlack) {
    Frame frame;
    frame.colour = 14;  // yellow
    frame.pixels.set(1, 0, 1);
    EXPECT_EQ(rgbiColour(14), (Rgb{0xFF, 0xFF, 0x55}));
    EXPECT_EQ(rgbiColour(6), (Rgb{0xAA, 0x55, 0x00}));  // brown, not dark yellow
    EXPECT_EQ(rgbiColour(16 + 9), rgbiColour(9));

    std::vector<uint32_t> argb(size_t(kScreenWidth) * kScreenHeight);
    frameToArgb(frame, argb.data());
    EXPECT_EQ(argb[0], 0xFF000000u);
    EXPECT_EQ(argb[1], 0xFFFFFF55u);
    std::vector<uint8_t> rgba(4 * argb.size());
    frameToRgba(frame, rgba.data());
    EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + 8),
              (std::vector<uint8_t>{0, 0, 0, 0xFF, 0xFF, 0xFF, 0x55, 0xFF}));
}

}  // namespace
}  // namespace lantern
