// Elliptic arcs: an integer midpoint walk over one quadrant, mirrored into the other
// three, each point kept when it lies within the arc's sweep.
#include <array>
#include <cstdint>

#include "pc/painter.h"

namespace lantern {
namespace {

// sin of 0 ... 90 whole degrees, times 16384, rounded: fixed constants, so the angle test
// is the same integer arithmetic everywhere.
constexpr std::array<int, 91> kSineQ14 = {
    0,     286,   572,   857,   1143,  1428,  1713,  1997,  2280,  2563,  2845,  3126,  3406,
    3686,  3964,  4240,  4516,  4790,  5063,  5334,  5604,  5872,  6138,  6402,  6664,  6924,
    7182,  7438,  7692,  7943,  8192,  8438,  8682,  8923,  9162,  9397,  9630,  9860,  10087,
    10311, 10531, 10749, 10963, 11174, 11381, 11585, 11786, 11982, 12176, 12365, 12551, 12733,
    12911, 13085, 13255, 13421, 13583, 13741, 13894, 14044, 14189, 14330, 14466, 14598, 14726,
    14849, 14968, 15082, 15191, 15296, 15396, 15491, 15582, 15668, 15749, 15826, 15897, 15964,
    16026, 16083, 16135, 16182, 16225, 16262, 16294, 16322, 16344, 16362, 16374, 16382, 16384,
};

int sineQ14(int degrees) {
    degrees %= 360;
    if (degrees < 0) degrees += 360;
    if (degrees <= 90) return kSineQ14[size_t(degrees)];
    if (degrees <= 180) return kSineQ14[size_t(180 - degrees)];
    if (degrees <= 270) return -kSineQ14[size_t(degrees - 180)];
    return -kSineQ14[size_t(360 - degrees)];
}

struct Direction {
    int64_t x;
    int64_t y;
};

Direction directionOf(int degrees) { return {sineQ14(degrees + 90), sineQ14(degrees)}; }

int64_t cross(Direction a, Direction b) { return a.x * b.y - a.y * b.x; }

// Decides whether a point of the ellipse lies in the sweep. Points are compared by their
// parametric angle: (px, py) on the ellipse is (xr cos t, yr sin t), so (px * yr, py * xr)
// points along t and can be tested against the angle rays with cross products.
class SweepTest {
public:
    SweepTest(ArcSweep sweep, int xRadius, int yRadius)
        : sweepDegrees_(sweep.sweepDegrees),
          start_(directionOf(sweep.startDegrees)),
          end_(directionOf(sweep.startDegrees + sweep.sweepDegrees)),
          // A zero radius would flatten every point onto the rays; 1 keeps the sides apart.
          xScale_(xRadius > 0 ? xRadius : 1),
          yScale_(yRadius > 0 ? yRadius : 1) {}

    bool contains(int px, int py) const {
        if (sweepDegrees_ >= 360) return true;
        const Direction point{int64_t(px) * yScale_, int64_t(py) * xScale_};
        if (sweepDegrees_ <= 180) return cross(start_, point) >= 0 && cross(point, end_) >= 0;
        return !(cross(end_, point) > 0 && cross(point, start_) > 0);
    }

private:
    int sweepDegrees_;
    Direction start_;
    Direction end_;
    int64_t xScale_;
    int64_t yScale_;
};

// The midpoint walk calls visit(x, y, stepsAlongX) for the quadrant x >= 0, y >= 0 (y up),
// from (0, yRadius) to (xRadius, 0). stepsAlongX is true where the curve is flatter than
// 45 degrees, so a wide pen thickens it in y there and in x elsewhere.
template <typename Visit>
void walkQuadrant(int64_t xRadius, int64_t yRadius, Visit visit) {
    if (xRadius == 0 || yRadius == 0) {
        for (int64_t x = 0; x <= xRadius; ++x) visit(int(x), 0, true);
        for (int64_t y = 1; y <= yRadius; ++y) visit(0, int(y), false);
        return;
    }
    const int64_t a2 = xRadius * xRadius;
    const int64_t b2 = yRadius * yRadius;
    int64_t x = 0;
    int64_t y = yRadius;
    int64_t slopeX = 0;            // 2 b2 x
    int64_t slopeY = 2 * a2 * y;   // 2 a2 y
    // Decision values are kept four times their textbook size to stay whole numbers.
    int64_t decision = 4 * b2 - 4 * a2 * yRadius + a2;
    while (slopeX < slopeY) {
        visit(int(x), int(y), true);
        ++x;
        slopeX += 2 * b2;
        if (decision < 0) {
            decision += 4 * (slopeX + b2);
        } else {
            --y;
            slopeY -= 2 * a2;
            decision += 4 * (slopeX - slopeY + b2);
        }
    }
    // b2 (2x+1)^2 + 4 a2 (y-1)^2 - 4 a2 b2 is small, but its terms can pass 2^63 for radii
    // near 65535; unsigned arithmetic wraps exactly, and the sum fits again.
    const uint64_t ux = uint64_t(x), uy = uint64_t(y), ua2 = uint64_t(a2), ub2 = uint64_t(b2);
    decision = int64_t(ub2 * (2 * ux + 1) * (2 * ux + 1) + 4 * ua2 * (uy - 1) * (uy - 1) -
                       4 * ua2 * ub2);
    while (y >= 0) {
        visit(int(x), int(y), false);
        --y;
        slopeY -= 2 * a2;
        if (decision > 0) {
            decision += 4 * (a2 - slopeY);
        } else {
            ++x;
            slopeX += 2 * b2;
            decision += 4 * (slopeX - slopeY + a2);
        }
    }
}

}  // namespace

void Painter::ellipseArc(int cx, int cy, int xRadius, int yRadius, ArcSweep sweep, uint8_t value,
                         int widthPixels) {
    if (sweep.sweepDegrees <= 0) return;
    const int margin = widthPixels >= 3 ? 1 : 0;
    if (int64_t(cx) + xRadius + margin < 0 || int64_t(cx) - xRadius - margin >= target_.width() ||
        int64_t(cy) + yRadius + margin < 0 || int64_t(cy) - yRadius - margin >= target_.height())
        return;
    const SweepTest sweepTest(sweep, xRadius, yRadius);
    const int shift = widthPixels >= 3 ? 1 : 0;
    auto drawPoint = [&](int px, int py, bool stepsAlongX) {
        if (!sweepTest.contains(px, py)) return;
        const int x = cx + px;
        const int y = cy - py;
        plot(x, y, value);
        if (shift == 0) return;
        if (stepsAlongX) {
            plot(x, y - 1, value);
            plot(x, y + 1, value);
        } else {
            plot(x - 1, y, value);
            plot(x + 1, y, value);
        }
    };
    const int width = target_.width();
    const int height = target_.height();
    walkQuadrant(xRadius, yRadius, [&](int x, int y, bool stepsAlongX) {
        // When none of the four mirrored points can land on the bitmap, skip the angle tests.
        const bool rightColumnOff = cx + x + shift < 0 || cx + x - shift >= width;
        const bool leftColumnOff = cx - x + shift < 0 || cx - x - shift >= width;
        const bool upperRowOff = cy - y + shift < 0 || cy - y - shift >= height;
        const bool lowerRowOff = cy + y + shift < 0 || cy + y - shift >= height;
        if ((rightColumnOff && leftColumnOff) || (upperRowOff && lowerRowOff)) return;
        drawPoint(x, y, stepsAlongX);
        drawPoint(-x, y, stepsAlongX);
        drawPoint(-x, -y, stepsAlongX);
        drawPoint(x, -y, stepsAlongX);
    });
}

}  // namespace lantern
