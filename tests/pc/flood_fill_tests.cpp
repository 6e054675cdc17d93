// Flood fill: the region is exactly the 4-connected unlit area around the seed, and the
// fill laid over it follows the screen-anchored pattern.
#include "pc/flood_fill.h"

#include <gtest/gtest.h>

#include <queue>
#include <random>

#include "pc/graphics.h"
#include "pc/graphics_test_support.h"

namespace lantern {
namespace {

using testing::litCount;
using testing::picture;

// The plainest possible fill, pixel by pixel: what the span fill must match.
Bitmap referenceFill(const Bitmap& before, int seedX, int seedY, const PatternRows& rows) {
    // Returns an unchanged copy when the seed is outside the bitmap or already lit.
    Bitmap after = before;
    if (!before.contains(seedX, seedY) || before.get(seedX, seedY) != 0) return after;
    // One mark per pixel, so each pixel enters the queue at most once.
    std::vector<uint8_t> seen(size_t(before.width()) * before.height(), 0);
    std::queue<std::pair<int, int>> queue;
    queue.push({seedX, seedY});
    // The seed is marked before the loop so that its neighbours cannot queue it again.
    seen[size_t(seedY) * before.width() + seedX] = 1;
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop();
        // The pattern is anchored to the bitmap, not to the seed. It uses row y % 8, with the high
        // bit at the left: x = 10 reads bit 7 - 2 = 5. A pattern bit of 0 leaves the pixel unlit,
        // but neighbours are tested against the original bitmap, so those pixels never block the
        // search.
        after.set(x, y, (rows[size_t(y % 8)] >> (7 - x % 8)) & 1);
        // Only the four side neighbours are tried, so the fill never passes through diagonal-only
        // gaps.
        for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
            if (!before.contains(nx, ny) || before.get(nx, ny) != 0) continue;
            uint8_t& mark = seen[size_t(ny) * before.width() + nx];
            if (mark == 0) {
                mark = 1;
                queue.push({nx, ny});
            }
        }
    }
    return after;
}

// Narrow mazes within one word of a row, and wide ones whose runs cross words.
TEST(FloodFill, MatchesAPixelByPixelFillOnRandomMazes) {
    // A fixed seed, so a failing round repeats exactly.
    std::mt19937 random(1234);
    FloodFiller filler;
    for (int round = 0; round < 300; ++round) {
        // Rounds 0..199 use widths 1..40. The last 100 rounds use widths 60..209, so runs cross
        // word boundaries.
        const int width = round < 200 ? 1 + int(random() % 40) : 60 + int(random() % 150);
        const int height = 1 + int(random() % 30);
        // Between 0% and 59% of pixels are lit, from open fields to dense mazes.
        const int litPercent = int(random() % 60);
        Bitmap bitmap(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bitmap.set(x, y, int(random() % 100) < litPercent ? 1 : 0);
        const int pattern = int(random() % kFillPatternCount);
        const PatternRows rows = fillPatternRows(pattern, 1);
        const int seedX = int(random() % width);
        const int seedY = int(random() % height);
        const Bitmap expected = referenceFill(bitmap, seedX, seedY, rows);
        // One filler serves every round, and the tile is built from the same pattern rows the
        // reference fill uses.
        filler.fill(bitmap, seedX, seedY, FillTile(rows, width));
        // On failure, the message shows the filled bitmap as a picture.
        ASSERT_EQ(bitmap, expected) << "round " << round << " pattern " << pattern << "\n"
                                    << picture(bitmap, 0, 0, width - 1, height - 1);
    }
}

// Inclusive at both ends, like horizontalWall.
void verticalWall(Bitmap& bitmap, int x, int top, int bottom) {
    for (int y = top; y <= bottom; ++y) bitmap.set(x, y, 1);
}
void horizontalWall(Bitmap& bitmap, int y, int left, int right) {
    for (int x = left; x <= right; ++x) bitmap.set(x, y, 1);
}

// Shapes that lead the search where random mazes seldom do: runs that cross one word or
// a whole word, regions reached only by winding down and up many times, walls with
// diagonal gaps, seeds on the edges, and the plain empty and boxed screens.
TEST(FloodFill, MatchesAPixelByPixelFillOnATableOfShapes) {
    using Draw = void (*)(Bitmap&);
    struct Shape {
        const char* name;
        int width, height;
        Draw draw;
        int seedX, seedY;
    };
    const Shape shapes[] = {
        {"empty", 640, 200, [](Bitmap&) {}, 320, 100},
        {"empty, seed in the last corner", 200, 9, [](Bitmap&) {}, 199, 8},
        {"boxes", 640, 40,
         [](Bitmap& b) {
             // 9 × 7 outlines placed every 16 pixels across and every 12 rows down. The seed (0,
             // 0) lies outside all of them, so the fill must wind between the boxes.
             for (int y = 5; y < 35; y += 12)
                 for (int x = 5; x < 635; x += 16)
                     for (int i = 0; i <= 8; ++i)
                         for (int j = 0; j <= 6; ++j)
                             if (i == 0 || i == 8 || j == 0 || j == 6) b.set(x + i, y + j, 1);
         },
         0, 0},
        {"inside one box", 64, 16,
         [](Bitmap& b) {
             // A box against the right edge, closed on the left at x 60 and by rows 2 and 9; the
             // bitmap edge closes the fourth side.
             for (int i = 60; i <= 63; ++i) b.set(i, 2, 1), b.set(i, 9, 1);
             for (int j = 2; j <= 9; ++j) b.set(60, j, 1);
         },
         62, 5},
        {"walls on both sides of a word boundary, open through one row", 200, 12,
         [](Bitmap& b) {
             // The wall pairs 63/64 and 127/128 straddle multiples of 64, and row 7 is opened
             // through all four walls.
             for (int x : {63, 64, 127, 128}) verticalWall(b, x, 0, 11);
             for (int x : {63, 64, 127, 128}) b.set(x, 7, 0);
         },
         10, 2},
        {"a run through a whole open word", 260, 3,
         [](Bitmap& b) {
             // A single corridor on row 1, closed at x 259, so the fill covers x 0..258 in one
             // run.
             horizontalWall(b, 0, 0, 259);
             horizontalWall(b, 2, 0, 259);
             b.set(259, 1, 1);
         },
         0, 1},
        {"downward comb: down and up the bitmap again and again", 130, 20,
         [](Bitmap& b) {
             // Walls stand every 4 columns. Those with x % 8 == 3 hang from the top and leave rows
             // 18 and 19 open, while the rest rise from row 2 and leave rows 0 and 1 open, so the
             // only path zigzags down and up.
             for (int x = 3; x < 130; x += 4) x % 8 == 3 ? verticalWall(b, x, 0, 17) : verticalWall(b, x, 2, 19);
         },
         0, 0},
        {"sideways serpent: every row spread across words", 190, 21,
         [](Bitmap& b) {
             // The same idea sideways: alternate walls leave x 188..189 open on the right, then x
             // 0..1 on the left.
             for (int y = 1; y < 21; y += 2) y % 4 == 1 ? horizontalWall(b, y, 0, 187) : horizontalWall(b, y, 2, 189);
         },
         0, 0},
        {"diagonal wall with 4-connected leaks at word boundaries", 192, 64,
         [](Bitmap& b) {
             // Two one-pixel diagonals, x = y + 32 and x = y + 96, each touch only diagonally,
             // which blocks 4-connected movement across them.
             for (int y = 0; y < 64; ++y) b.set(y + 32, y, 1), b.set(y + 96, y, 1);
             b.set(63, 31, 0);  // the one gap: 4-connected through it
         },
         5, 60},
        {"seed on the right edge of a narrow row", 65, 3, [](Bitmap& b) { horizontalWall(b, 1, 0, 63); }, 64, 2},
    };
    FloodFiller filler;
    for (const Shape& shape : shapes)
        for (int pattern : {1, 11}) {
            // A fresh bitmap for each pattern, because fill writes into it.
            Bitmap bitmap(shape.width, shape.height);
            shape.draw(bitmap);
            const PatternRows rows = fillPatternRows(pattern, 1);
            const Bitmap expected = referenceFill(bitmap, shape.seedX, shape.seedY, rows);
            filler.fill(bitmap, shape.seedX, shape.seedY, FillTile(rows, shape.width));
            ASSERT_EQ(bitmap, expected) << shape.name << ", pattern " << pattern << "\n"
                                        << picture(bitmap, 0, 0, shape.width - 1, shape.height - 1);
        }
}

TEST(FloodFill, DoesNotLeakThroughDiagonalGapsOrPastTheScreen) {
    Graphics graphics = startedGraphics();
    // The seed lies below the diagonal, so the region is every pixel with y > x and x < 200; the
    // line ends at (199, 199) on the bottom row.
    graphics.line(0, 0, 199, 199);  // a diagonal wall: 4-connected fill cannot cross it
    graphics.floodFill(10, 100, 1);
    const Bitmap& screen = graphics.screen();
    EXPECT_EQ(screen.get(100, 10), 0);  // the other side of the wall
    EXPECT_EQ(screen.get(0, 199), 1);
    EXPECT_EQ(screen.get(10, 11), 1);
    // 200 line pixels, plus 0 + 1 + ... + 199 = 199 × 200 / 2 filled pixels beneath it.
    EXPECT_EQ(litCount(screen), 200 + 199 * 200 / 2);
}

TEST(FloodFill, SparsePatternFillsTheRegionOnceAndStaysInside) {
    Graphics graphics = startedGraphics();
    // The outline spans 8..31 × 8..23, so the interior is 9..30 × 9..22.
    graphics.rectangle(8, 8, 31, 23);
    const int outline = litCount(graphics.screen());
    graphics.setFillStyle(11, 1);
    graphics.floodFill(20, 15, 1);
    const Bitmap& screen = graphics.screen();
    const PatternRows& closeDots = kFillPatterns[11];
    int dots = 0;
    for (int y = 9; y <= 22; ++y)
        for (int x = 9; x <= 30; ++x) {
            // Each interior pixel must equal the pattern bit at its own screen position.
            const int bit = (closeDots[size_t(y % 8)] >> (7 - x % 8)) & 1;
            ASSERT_EQ(screen.get(x, y), bit) << x << "," << y;
            dots += bit;
        }
    EXPECT_EQ(litCount(screen), outline + dots);
    // Filling again from an unlit pattern pixel refills the same region, no further.
    graphics.floodFill(21, 15, 1);
    EXPECT_EQ(litCount(screen), outline + dots);
}

TEST(FloodFill, NothingWhenTheSeedIsLitOrOffTheScreen) {
    Graphics graphics = startedGraphics();
    graphics.putPixel(5, 5, 1);
    // A lit seed, seeds just past each edge, and the most negative coordinates all do nothing.
    for (auto [x, y] : {std::pair{5, 5}, {-1, 0}, {640, 0}, {0, 200}, {-32768, -32768}})
        graphics.floodFill(int16_t(x), int16_t(y), 1);
    EXPECT_EQ(litCount(graphics.screen()), 1);
    // The default fill from the far corner lights every unlit pixel, so the count reaches the
    // whole screen, including the pixel already lit at (5, 5).
    graphics.floodFill(639, 199, 1);
    EXPECT_EQ(litCount(graphics.screen()), kScreenWidth * kScreenHeight);
}

}  // namespace
}  // namespace lantern
