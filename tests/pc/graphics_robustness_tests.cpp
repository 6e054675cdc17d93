// Extreme inputs: every operation, fed the edges of its argument types, stays on the
// bitmap (the sanitizer build catches any stray write) and still leaves a sane screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "pc/graphics.h"
#include "pc/graphics_test_support.h"

namespace lantern {
namespace {


// Each 16-bit extreme, values around zero, and values on both sides of the screen's last row (199)
// and last column (639).
constexpr std::array<int16_t, 13> kCoordinates = {-32768, -32767, -1000, -2, -1, 0, 1,
                                                  198,    199,    200,   639, 640, 32767};
// Zero, one, values around 360, and the largest values of the unsigned 16-bit type, as radii and
// angles.
constexpr std::array<uint16_t, 10> kUnsigned = {0, 1, 2, 90, 359, 360, 361, 1000, 32768, 65535};

// Draws argument values from the fixed tables through one generator, so each test run replays the
// same sequence.
class ExtremeValues {
public:
    int16_t coordinate() { return kCoordinates[random_() % kCoordinates.size()]; }
    uint16_t unsignedValue() { return kUnsigned[random_() % kUnsigned.size()]; }
    // bound must be positive; the result lies in 0..bound − 1.
    int small(int bound) { return int(random_() % unsigned(bound)); }

private:
    // A fixed seed keeps every run's sequence the same, so a failure can be repeated.
    std::mt19937 random_{2024};
};

TEST(GraphicsRobustness, ShapesAtTheEdgesOfTheirArgumentTypes) {
    Graphics graphics = startedGraphics();
    ExtremeValues values;
    for (int round = 0; round < 600; ++round) {
        // Thickness is 0 or 3.
        graphics.setLineStyle(0, 0, values.small(2) * 3);
        // Patterns 0 to 11 and fill colours 0 and 1.
        graphics.setFillStyle(values.small(12), values.small(2));
        // Colour 2 is also chosen, alongside 0 and 1.
        graphics.setColor(values.small(3));
        graphics.bar(values.coordinate(), values.coordinate(), values.coordinate(), values.coordinate());
        graphics.line(values.coordinate(), values.coordinate(), values.coordinate(), values.coordinate());
        graphics.rectangle(values.coordinate(), values.coordinate(), values.coordinate(), values.coordinate());
        graphics.circle(values.coordinate(), values.coordinate(), values.unsignedValue());
        graphics.ellipse(values.coordinate(), values.coordinate(), values.unsignedValue(), values.unsignedValue(),
                         values.unsignedValue(), values.unsignedValue());
        // The colour argument takes the same extreme 16-bit values as the coordinates.
        graphics.putPixel(values.coordinate(), values.coordinate(), values.coordinate());
        // Flood fill runs every twentieth round, 30 times in all.
        if (round % 20 == 0) graphics.floodFill(values.coordinate(), values.coordinate(), 1);
    }
    // Still a screen of 0 and 1 only.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) ASSERT_LE(graphics.screen().get(x, y), 1);
}

TEST(GraphicsRobustness, TextAtTheEdgesWithEverySizeAndJustification) {
    Graphics graphics = startedGraphics();
    ExtremeValues values;
    // A 100000-character string, far wider than any screen at any size.
    const std::string huge(100000, 'W');
    std::string everyByte;
    // All 256 byte values, including 0, in order.
    for (int code = 0; code < 256; ++code) everyByte += char(code);
    for (int round = 0; round < 400; ++round) {
        // Sizes 0 to 11 in turn, with 255 in every thirteenth round.
        const int size = round % 13 == 12 ? 255 : round % 13;
        graphics.setTextStyle(values.small(2), 0, size);
        graphics.setTextJustify(values.small(3), values.small(3));
        const std::string& text = round % 3 == 0 ? huge : everyByte;
        graphics.outTextXY(values.coordinate(), values.coordinate(), text);
        graphics.outText(text);
        EXPECT_GE(graphics.textWidth(text), 0);
    }
}

TEST(GraphicsRobustness, ImagesWithExtremeCornersHeadersAndBuffers) {
    Graphics graphics = startedGraphics();
    graphics.setFillStyle(9, 1);
    graphics.bar(0, 0, 639, 199);
    ExtremeValues values;
    // Every byte starts as 0xFF, so a byte written past the size given shows as changed.
    std::vector<uint8_t> buffer(4096, 0xFF);
    for (int round = 0; round < 300; ++round) {
        // bufferSize falls in 0..4095, so at least the last byte always lies outside the range
        // handed to getImage.
        const size_t bufferSize = size_t(values.small(int(buffer.size())));
        graphics.getImage(values.coordinate(), values.coordinate(), values.coordinate(), values.coordinate(),
                          buffer.data(), bufferSize);
        // No byte beyond the size given may have been touched.
        EXPECT_TRUE(std::all_of(buffer.begin() + long(bufferSize), buffer.end(), [](uint8_t b) { return b == 0xFF; }));
        std::fill(buffer.begin(), buffer.end(), 0xFF);  // the widest header: 65536 x 65536
        graphics.putImage(values.coordinate(), values.coordinate(), buffer.data(), bufferSize);
        // Only the width field changes, to 0, 7, 639 and 65535; the height field stays 0xFFFF and
        // the buffer stays short of what such headers describe.
        for (uint16_t size : {uint16_t(0), uint16_t(7), uint16_t(639), uint16_t(65535)}) {
            buffer[0] = uint8_t(size);
            buffer[1] = uint8_t(size >> 8);
            graphics.putImage(values.coordinate(), values.coordinate(), buffer.data(), bufferSize);
        }
        // imageSize must never go negative, even for 16-bit corners whose area has no 16-bit size.
        EXPECT_GE(graphics.imageSize(values.coordinate(), values.coordinate(), values.coordinate(),
                                     values.coordinate()),
                  0);
    }
}

}  // namespace
}  // namespace lantern
