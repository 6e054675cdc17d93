// Lines drawn a run at a time against the plain point-by-point walk they must equal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "platform/painter.h"

namespace lantern {
namespace {

// The reference: every point of the Bresenham walk set on its own, those off the bitmap left out.
void referenceLine(Bitmap& target, int x1, int y1, int x2, int y2, uint8_t value) {
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (int x = x1, y = y1;;) {
        if (target.contains(x, y)) target.set(x, y, value);
        if (x == x2 && y == y2) break;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

// A screen of ten whole words a row, about a quarter of it lit.
Bitmap noise(std::mt19937_64& random) {
    Bitmap bitmap(640, 200);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int i = 0; i < bitmap.wordsPerRow(); ++i) bitmap.rowWords(y)[i] = random() & random();
    return bitmap;
}

TEST(PainterLine, EqualsThePointByPointWalkInEveryDirectionLitAndCleared) {
    std::mt19937_64 random(7);
    Bitmap ours = noise(random);
    Bitmap reference = ours;
    // Mostly on the screen, where runs are gathered per word; some ends off it, some short.
    std::uniform_int_distribution<int> anyX(-40, 679), anyY(-20, 219), near(-70, 70);
    for (int i = 0; i < 20000; ++i) {
        const int x1 = anyX(random), y1 = anyY(random);
        const bool shortLine = i % 3 == 0;
        const int x2 = shortLine ? x1 + near(random) : anyX(random);
        const int y2 = shortLine ? y1 + near(random) / 4 : anyY(random);
        const uint8_t value = uint8_t(i % 4 != 0);
        Painter(ours).line(x1, y1, x2, y2, value);
        referenceLine(reference, x1, y1, x2, y2, value);
        ASSERT_EQ(ours, reference) << "line " << i << ": (" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
    }
}

}  // namespace
}  // namespace lantern
