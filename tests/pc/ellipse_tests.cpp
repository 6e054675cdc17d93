// Circles and elliptic arcs: radii, the angle convention, the arc rules of one-pixel and
// thick lines, and degenerate radii.
#include <gtest/gtest.h>

#include <functional>

#include "pc/graphics.h"
#include "pc/graphics_test_support.h"

namespace lantern {
namespace {

using testing::Bounds;
using testing::litBounds;
using testing::litCount;

// Draws on freshly started graphics with the given line thickness set first, and returns the
// resulting screen.
Bitmap drawn(const std::function<void(Graphics&)>& draw, int thickness = 1) {
    Graphics graphics = startedGraphics();
    graphics.setLineStyle(0, 0, thickness);
    draw(graphics);
    return graphics.screen();
}

// Every arc is centred at (100, 100). The angles are passed through uint16_t unchanged, so 450 and
// 720 reach ellipse as they are.
Bitmap arc(int start, int end, int xRadius, int yRadius, int thickness = 1) {
    return drawn([&](Graphics& g) { g.ellipse(100, 100, uint16_t(start), uint16_t(end), uint16_t(xRadius), uint16_t(yRadius)); },
                 thickness);
}

// A pixel-by-pixel OR of two bitmaps, which are assumed to be the same size.
Bitmap unite(const Bitmap& a, const Bitmap& b) {
    Bitmap both = a;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) both.set(x, y, a.get(x, y) | b.get(x, y));
    return both;
}

TEST(Circle, VerticalRadiusIsRadiusTimes4167Over10000Truncated) {
    struct Case {
        uint16_t radius;
        Bounds bounds;
    };
    // Radius 10 gives a vertical radius of 10 × 4167 / 10000 = 4 (rows 96..104) and still spans x
    // 90..110. Radius 3 gives 1, radius 2 gives 0 (a single row), and radius 0 gives one point.
    for (const Case& c : {Case{10, {90, 96, 110, 104}}, Case{3, {97, 99, 103, 101}},
                          Case{2, {98, 100, 102, 100}}, Case{0, {100, 100, 100, 100}}}) {
        const Bitmap screen = drawn([&](Graphics& g) { g.circle(100, 100, c.radius); });
        EXPECT_EQ(litBounds(screen), c.bounds) << "radius " << c.radius;
    }
}

TEST(Circle, IsSymmetricAndClosed) {
    const Bitmap screen = drawn([](Graphics& g) { g.circle(320, 100, 150); });
    // The mirror of x about the centre x = 320 is 640 - x.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 170; x <= 470; ++x) ASSERT_EQ(screen.get(x, y), screen.get(640 - x, y)) << x << "," << y;
    // Closed: every row between the top and bottom crosses the outline on both sides.
    for (int y = 100 - 62; y <= 100 + 62; ++y) {
        int crossings = 0;
        // Only the right half is scanned, from the centre outward, so each row must meet the
        // outline on that side.
        for (int x = 320; x < kScreenWidth; ++x) crossings += screen.get(x, y);
        EXPECT_GT(crossings, 0) << "row " << y;
    }
}

TEST(Ellipse, AnglesRunCounterClockwiseFromTheRightWithYUp) {
    // Angles 0 to 90 cover rows 80..100, above the centre, because y grows upward in angle terms.
    const Bitmap quarter = arc(0, 90, 40, 20);
    EXPECT_EQ(litBounds(quarter), (Bounds{100, 80, 140, 100}));
    // Running from 270 to 90 passes through 0, giving the right half: rows 80..120, x 100..140.
    const Bitmap throughZero = arc(270, 90, 40, 20);
    EXPECT_EQ(litBounds(throughZero), (Bounds{100, 80, 140, 120}));
    const Bitmap upperHalf = arc(0, 180, 40, 20);
    EXPECT_EQ(litBounds(upperHalf), (Bounds{60, 80, 140, 100}));
    const Bitmap lowerHalf = arc(180, 360, 40, 20);
    EXPECT_EQ(unite(upperHalf, lowerHalf), arc(0, 360, 40, 20));
}

TEST(Ellipse, AngleIsTheParametricAngleOfTheEllipse) {
    // The point of 45 degrees is (x + xr cos 45, y - yr sin 45): (128, 86) for radii 40, 20.
    const Bitmap toFortyFive = arc(0, 45, 40, 20);
    EXPECT_EQ(toFortyFive.get(128, 86), 1);
    EXPECT_EQ(litBounds(toFortyFive).top, 86);
    // With equal radii the same 45-degree check runs on a circle.
    const Bitmap circleToFortyFive = arc(0, 45, 50, 50);
    EXPECT_EQ(circleToFortyFive.get(136, 65), 1);  // the curve's pixel next to 45 degrees
    EXPECT_EQ(litBounds(circleToFortyFive).top, 65);  // 50 degrees would reach row 62
}

TEST(Ellipse, EqualAnglesDrawNothingAndFullTurnsDrawTheWhole) {
    // Equal start and end angles draw nothing, including 0 to 0 and 360 to 360, even though they
    // are a turn apart.
    for (auto [start, end] : {std::pair{45, 45}, {0, 0}, {360, 360}})
        EXPECT_EQ(litCount(arc(start, end, 40, 20)), 0) << start << "," << end;
    const Bitmap whole = arc(0, 360, 40, 20);
    // Both 90 to 450 and 0 to 720 span at least a full turn and give the same whole ellipse as 0
    // to 360.
    EXPECT_EQ(arc(90, 450, 40, 20), whole);
    EXPECT_EQ(arc(0, 720, 40, 20), whole);
    EXPECT_EQ(litBounds(whole), (Bounds{60, 80, 140, 120}));
}

TEST(Ellipse, ThickArcsTakeAnglesModThreeSixtyAndSwapThemWhenStartIsNotBelowEnd) {
    EXPECT_EQ(arc(90, 0, 40, 20, 3), arc(0, 90, 40, 20, 3));
    // 450 to 0 draws the same as 0 to 90. 360 to 0 draws the whole ellipse, and 720 to 0 draws
    // nothing.
    EXPECT_EQ(arc(450, 0, 40, 20, 3), arc(0, 90, 40, 20, 3));
    EXPECT_EQ(arc(360, 0, 40, 20, 3), arc(0, 360, 40, 20, 3));
    EXPECT_EQ(litCount(arc(720, 0, 40, 20, 3)), 0);
    // One-pixel arcs do not swap: 90 to 0 goes the long way round through 180 and 270.
    EXPECT_NE(arc(90, 0, 40, 20), arc(0, 90, 40, 20));
    // Going the long way from 90 to 0 covers three quarters, which already reach the full bounding
    // box.
    EXPECT_EQ(litBounds(arc(90, 0, 40, 20)), (Bounds{60, 80, 140, 120}));
}

TEST(Ellipse, ThickArcsAreThreePixelsAcrossTheCurve) {
    const Bitmap thick = arc(0, 360, 40, 20, 3);
    for (auto [x, y] : {std::pair{100, 79}, {100, 80}, {100, 81}, {139, 100}, {140, 100}, {141, 100}})
        EXPECT_EQ(thick.get(x, y), 1) << x << "," << y;
    // Thickness 3 adds one pixel on each side of the curve, so the bounds grow by one all round,
    // from 60..140 × 80..120.
    EXPECT_EQ(litBounds(thick), (Bounds{59, 79, 141, 121}));
}

TEST(Ellipse, ZeroRadiiGiveAPointOrAStraightLine) {
    EXPECT_EQ(litBounds(arc(0, 360, 0, 0)), (Bounds{100, 100, 100, 100}));
    EXPECT_EQ(litCount(arc(0, 360, 0, 0)), 1);
    // With x radius 0, the arc becomes the vertical segment from 95 to 105, which is 11 pixels.
    EXPECT_EQ(litBounds(arc(0, 360, 0, 5)), (Bounds{100, 95, 100, 105}));
    EXPECT_EQ(litCount(arc(0, 360, 0, 5)), 11);
    EXPECT_EQ(litBounds(arc(0, 360, 7, 0)), (Bounds{93, 100, 107, 100}));
    // From 0 to 180 only the upper half of that segment, rows 95..100, is drawn.
    EXPECT_EQ(litBounds(arc(0, 180, 0, 5)), (Bounds{100, 95, 100, 100}));
}

TEST(Ellipse, LinesStayOnePixelWideAfterStrokedTextUntilTheNextLineStyle) {
    Graphics graphics = startedGraphics();
    graphics.setLineStyle(0, 0, 3);
    graphics.setTextStyle(1, 0, 2);
    graphics.outTextXY(0, 150, "A");
    graphics.clearDevice();
    graphics.line(10, 10, 20, 10);
    graphics.rectangle(30, 30, 40, 40);
    // Although the thickness is 3, the line gives 11 pixels and the 11 × 11 rectangle outline
    // gives 40, so both are one pixel wide.
    EXPECT_EQ(litCount(graphics.screen()), 11 + 40);
    graphics.setLineStyle(0, 0, 5);  // refused: lines stay narrowed
    graphics.line(10, 50, 20, 50);
    EXPECT_EQ(litCount(graphics.screen()), 11 + 40 + 11);
    graphics.setLineStyle(0, 0, 3);
    graphics.clearDevice();
    graphics.line(10, 10, 20, 10);
    // Three rows of 11 pixels: thickness 3 applies again once it has been set after the text.
    EXPECT_EQ(litCount(graphics.screen()), 33);
}

}  // namespace
}  // namespace lantern
