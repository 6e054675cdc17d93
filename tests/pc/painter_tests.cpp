// Lines drawn a row at a time against the plain point-by-point walk they must equal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "pc/painter.h"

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

// About a quarter of the pixels lit, the bits past the width left 0.
Bitmap noise(std::mt19937_64& random, int width = 640, int height = 200) {
    Bitmap bitmap(width, height);
    const int tail = width % Bitmap::kWordPixels;
    const Bitmap::Word lastWord = tail == 0 ? ~Bitmap::Word{0} : ~(~Bitmap::Word{0} >> tail);
    for (int y = 0; y < height; ++y) {
        Bitmap::Word* row = bitmap.rowWords(y);
        for (int i = 0; i < bitmap.wordsPerRow(); ++i) row[i] = random() & random();
        row[bitmap.wordsPerRow() - 1] &= lastWord;
    }
    return bitmap;
}

// Every line between two points of a grid whose columns and rows sit at the edges, one
// pixel and more beyond them, and on both sides of word boundaries: every direction,
// horizontal, vertical, single points, ends cut off at each edge, rows of runs that cross
// into the next word and rows longer than a word; each drawn lit and cleared.
TEST(PainterLine, EqualsThePointByPointWalkBetweenEveryPairOfGridPoints) {
    struct Grid {
        int width, height;
        std::vector<int> xs, ys;
    };
    const Grid grids[] = {
        // Three words a row, the last one partly past the width.
        {130, 9, {-3, -1, 0, 1, 5, 62, 63, 64, 65, 100, 127, 128, 129, 130, 133}, {-2, -1, 0, 1, 3, 7, 8, 9, 11}},
        // The screen: the longest lines there are, rows on either side of a word long.
        {640, 200, {-1, 0, 1, 63, 64, 319, 575, 638, 639, 640}, {-1, 0, 1, 9, 10, 11, 99, 198, 199, 200}},
    };
    std::mt19937_64 random(11);
    for (const Grid& grid : grids) {
        const Bitmap before = noise(random, grid.width, grid.height);
        for (int x1 : grid.xs)
            for (int y1 : grid.ys)
                for (int x2 : grid.xs)
                    for (int y2 : grid.ys)
                        for (uint8_t value : {uint8_t{0}, uint8_t{1}}) {
                            Bitmap ours = before;
                            Bitmap reference = before;
                            Painter(ours).line(x1, y1, x2, y2, value);
                            referenceLine(reference, x1, y1, x2, y2, value);
                            ASSERT_EQ(ours, reference) << grid.width << "x" << grid.height << ": (" << x1 << ", " << y1
                                                       << ") to (" << x2 << ", " << y2 << "), value " << int(value);
                        }
    }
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
