// The screen-region commands: "KB" sets the region, "KY" blanks it, "KC" copies and "KV"
// moves an area; the region after a copy, the region carried across pages, and areas
// that reach off the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter_fixture.h"

namespace lantern::testing {
namespace {

// Something in the top-left corner that shows where every part of it went.
void drawSample(Graphics& graphics) {
    graphics.rectangle(0, 0, 99, 49);
    graphics.line(0, 0, 99, 49);
    graphics.putPixel(3, 40, 1);
}

class ScreenRegionTest : public InterpreterTest {
protected:
    void SetUp() override { drawSample(test.graphics); }

    void expectRegion(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
        EXPECT_EQ(state.drawing.regionX1, x1);
        EXPECT_EQ(state.drawing.regionY1, y1);
        EXPECT_EQ(state.drawing.regionX2, x2);
        EXPECT_EQ(state.drawing.regionY2, y2);
    }
};

// A screen drawn with the sample and then by hand.
struct Expected {
    TestPlatform platform;
    Graphics& graphics = platform.graphics;
    explicit Expected(bool withSample = true) {
        if (withSample) drawSample(graphics);
    }
    void copy(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t toX, int16_t toY, bool blank = false) {
        std::vector<uint8_t> image(graphics.imageSize(x1, y1, x2, y2));
        graphics.getImage(x1, y1, x2, y2, image.data(), image.size());
        if (blank) blankArea(x1, y1, x2, y2);
        graphics.putImage(toX, toY, image.data(), image.size());
    }
    void blankArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
        graphics.setFillStyle(int(FillPattern::Solid), 0);
        graphics.bar(x1, y1, x2, y2);
        graphics.setFillStyle(int(FillPattern::Solid), 1);
    }
};

TEST_F(ScreenRegionTest, BlankingKeepsThePatternOfChangepattern) {
    test.graphics.bar(0, 0, 639, 199);
    run("changepattern\n7\nKB\n10\n10\n100\n50\nKY\nflood\n50\n30\n");
    expectRegion(10, 10, 100, 50);
    Expected expected(false);
    expected.graphics.bar(0, 0, 639, 199);
    expected.blankArea(10, 10, 100, 50);
    expected.graphics.setFillStyle(int(FillPattern::Hatch), 1);
    expected.graphics.floodFill(50, 30, 1);
    EXPECT_EQ(screen(), expected.graphics.screen());
}

TEST_F(ScreenRegionTest, CopyThenBlankTheRegionLeftBehind) {
    run("KC\n0\n0\n99\n49\n200\n100\n");
    expectRegion(200, 100, 99, 49);
    Expected expected;
    expected.copy(0, 0, 99, 49, 200, 100);
    EXPECT_EQ(screen(), expected.graphics.screen());
    EXPECT_GT(litCount(200, 100, 299, 149), 0);

    run("KY\n", "2");
    expected.blankArea(99, 49, 200, 100);
    EXPECT_EQ(screen(), expected.graphics.screen());
}

TEST_F(ScreenRegionTest, MoveBlanksTheSourceFirst) {
    struct Case {
        const char* what;
        int16_t toX, toY;
    };
    for (const Case& c : {Case{"apart", 200, 100}, Case{"overlapping", 10, 10}}) {
        SCOPED_TRACE(c.what);
        test.graphics.clearDevice();
        drawSample(test.graphics);
        run("KV\n0\n0\n99\n49\n" + std::to_string(c.toX) + "\n" + std::to_string(c.toY) + "\n");
        expectRegion(c.toX, c.toY, 99, 49);
        Expected expected;
        expected.copy(0, 0, 99, 49, c.toX, c.toY, true);
        EXPECT_EQ(screen(), expected.graphics.screen());
    }
    // Overlapping: blank strips ten pixels wide to the left of and above the whole picture.
    EXPECT_TRUE(allAre(0, 0, 99, 9, false));
    EXPECT_TRUE(allAre(0, 0, 9, 49, false));
    EXPECT_TRUE(allAre(10, 10, 109, 10, true));
    EXPECT_TRUE(lit(13, 50));
}

TEST_F(ScreenRegionTest, CopyOntoItselfChangesNothing) {
    const Bitmap before = screen();
    run("KC\n0\n0\n99\n49\n0\n0\n");
    EXPECT_EQ(screen(), before);
}

TEST_F(ScreenRegionTest, TheRegionOutlivesThePage) {
    test.graphics.bar(0, 0, 639, 199);
    run("KB\n5\n6\n7\n8\n", "1");
    run("KY\n", "2");
    EXPECT_EQ(litCount(), 640 * 200 - 3 * 3);
    EXPECT_TRUE(allAre(5, 6, 7, 8, false));
}

TEST_F(ScreenRegionTest, OnlyTheOnScreenPartOfAnAreaIsCopied) {
    run("KC\n-50\n-20\n49\n29\n300\n100\n");
    expectRegion(300, 100, 49, 29);
    Expected expected;
    expected.copy(0, 0, 49, 29, 350, 120);  // the part on the screen, where it falls
    EXPECT_EQ(screen(), expected.graphics.screen());

    // Corners in the other order name the same area.
    test.graphics.clearDevice();
    drawSample(test.graphics);
    run("KC\n49\n29\n-50\n-20\n300\n100\n");
    EXPECT_EQ(screen(), expected.graphics.screen());
}

TEST_F(ScreenRegionTest, AreasWhollyOffTheScreenCopyNothing) {
    const Bitmap before = screen();
    run("KC\n700\n0\n800\n50\n0\n0\nKV\n0\n-100\n99\n-1\n0\n0\n");
    EXPECT_EQ(screen(), before);
    expectRegion(0, 0, 99, -1);
}

TEST_F(ScreenRegionTest, MissingArgumentsAtTheEndAreZero) {
    run("KV\n0\n0\n99\n49");
    expectRegion(0, 0, 99, 49);
    Expected expected;
    expected.copy(0, 0, 99, 49, 0, 0, true);
    EXPECT_EQ(screen(), expected.graphics.screen());
}

}  // namespace
}  // namespace lantern::testing
