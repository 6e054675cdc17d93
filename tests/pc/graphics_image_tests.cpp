// Saved screen areas: the image format, corners in either order, and the bounds that
// getImage and putImage never pass.
#include <gtest/gtest.h>

#include <vector>

#include "pc/graphics.h"
#include "pc/graphics_test_support.h"

namespace lantern {
namespace {

using testing::litBounds;
using testing::litCount;

// The size is whole bytes per row times rows plus six: 455 columns round up to 57 bytes, times 29
// rows is 1653, plus six gives 1659, and swapping the corners gives the same.
TEST(GraphicsImage, SizeCountsWholeBytesPerRowPlusSix) {
    Graphics graphics = startedGraphics();
    EXPECT_EQ(graphics.imageSize(93, 86, 547, 114), 1659);
    EXPECT_EQ(graphics.imageSize(547, 114, 93, 86), 1659);
    // A single pixel needs one byte of one row, so 1 + 6 = 7.
    EXPECT_EQ(graphics.imageSize(0, 0, 0, 0), 7);
    // Columns 0 to 8 are nine pixels, which need two bytes a row, and rows 0 and 1 make two rows:
    // 4 + 6 = 10.
    EXPECT_EQ(graphics.imageSize(0, 0, 8, 1), 2 * 2 + 6);
    EXPECT_EQ(graphics.imageSize(0, 0, 639, 199), 80 * 200 + 6);
    // Above 64 KB the size has no 16-bit answer.
    EXPECT_EQ(graphics.imageSize(-32768, -32768, 32767, 32767), 0);
}

// The header is width − 1 then height − 1, each as two little-endian bytes, followed by the rows.
// Each row is packed with its leftmost pixel in the highest bit.
TEST(GraphicsImage, GetImageWritesHeaderAndRowsFirstPixelHighest) {
    Graphics graphics = startedGraphics();
    graphics.putPixel(10, 20, 1);
    graphics.putPixel(18, 20, 1);
    graphics.putPixel(17, 21, 1);
    // Corners given normally, fully swapped, and with only the y values swapped must all save the
    // same 10 x 2 area.
    for (auto [x1, y1, x2, y2] : {std::tuple{10, 20, 19, 21}, {19, 21, 10, 20}, {10, 21, 19, 20}}) {
        // The 0xEE fill shows any byte that getImage leaves unwritten.
        std::vector<uint8_t> image(graphics.imageSize(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2)), 0xEE);
        graphics.getImage(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), image.data(), image.size());
        // Two bytes a row: (10, 20) and (18, 20) begin the two bytes, (17, 21) ends the first;
        // the size asked for leaves two bytes spare.
        EXPECT_EQ(image, (std::vector<uint8_t>{9, 0, 1, 0, 0x80, 0x80, 0x01, 0x00, 0xEE, 0xEE}));
    }
}

// The whole screen is lit first, so a 0 bit in the saved image can only come from a pixel that
// lies off the screen.
TEST(GraphicsImage, OffScreenPixelsAreSavedUnlitAndTheBufferIsNeverOverrun) {
    Graphics graphics = startedGraphics();
    graphics.bar(0, 0, 639, 199);
    // The buffer holds the 4-byte header, two one-byte rows and two spare bytes.
    std::vector<uint8_t> image(4 + 2 + 2, 0xEE);
    // Row −1 lies wholly off the screen and saves as 0x00. In row 0, x = −4..−1 save unlit and x =
    // 0..3 save lit, giving 0x0F.
    graphics.getImage(-4, -1, 3, 0, image.data(), image.size());  // 8 x 2, partly off the screen
    EXPECT_EQ(image, (std::vector<uint8_t>{7, 0, 1, 0, 0x00, 0x0F, 0xEE, 0xEE}));

    std::vector<uint8_t> shortBuffer(10, 0xEE);
    // Only 6 bytes are offered for a full-screen image. The header still holds 639 (0x27F) and
    // 199, just two data bytes are written, and everything past byte 6 stays 0xEE.
    graphics.getImage(0, 0, 639, 199, shortBuffer.data(), 6);
    EXPECT_EQ(shortBuffer, (std::vector<uint8_t>{0x7F, 0x02, 199, 0, 0xFF, 0xFF, 0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST(GraphicsImage, PutImageReplacesTheAreaAndRoundTrips) {
    Graphics graphics = startedGraphics();
    graphics.setFillStyle(9, 1);
    graphics.bar(93, 86, 547, 114);
    std::vector<uint8_t> image(graphics.imageSize(93, 86, 547, 114));
    graphics.getImage(93, 86, 547, 114, image.data(), image.size());
    // Snapshot of the screen as it was when the area was saved, for the pixel-by-pixel comparison
    // after restoring.
    const Bitmap saved = graphics.screen();

    graphics.setFillStyle(1, 1);
    // The solid bar overpaints the saved area and a margin around it, so only putImage can bring
    // the saved pixels back.
    graphics.bar(90, 80, 560, 120);
    graphics.putImage(93, 86, image.data(), image.size());
    for (int y = 86; y <= 114; ++y)
        for (int x = 93; x <= 547; ++x) ASSERT_EQ(graphics.screen().get(x, y), saved.get(x, y)) << x << "," << y;
    // Pixels just outside the restored area keep the solid bar's colour, so putImage writes
    // nothing beyond the image's width and height.
    EXPECT_EQ(graphics.screen().get(92, 86), 1);
    EXPECT_EQ(graphics.screen().get(548, 114), 1);

    graphics.clearDevice();
    graphics.putImage(95, 88, image.data(), image.size());  // where the colour dialog puts it back
    // The saved area is 455 wide, so drawn from x = 95 it can reach at most x = 549. The padding
    // bits at the end of each row must not be drawn.
    EXPECT_EQ(litBounds(graphics.screen()).top, 88);
    EXPECT_LE(litBounds(graphics.screen()).right, 549);
}

TEST(GraphicsImage, PutImageDrawsNothingPastTheSidesAboveTheTopOrForASingleRow) {
    // The header gives 9 + 1 columns and 2 + 1 rows; each row 0xFF 0xC0 has ten set bits, 30 in
    // all.
    std::vector<uint8_t> image = {9, 0, 2, 0, 0xFF, 0xC0, 0xFF, 0xC0, 0xFF, 0xC0};  // 10 x 3, all lit
    struct Case {
        int x, y;
        int lit;
    };
    // Left, right and top edges are all or nothing: x = 630 just fits, while 631 or −1 draw
    // nothing. At the bottom, y = 198 draws only the two rows that fit (20 pixels), and y = 199,
    // which would leave one row, draws none.
    for (const Case& c : {Case{0, 0, 30}, Case{630, 0, 30}, Case{631, 0, 0}, Case{-1, 0, 0},
                          Case{0, -1, 0}, Case{0, 197, 30}, Case{0, 198, 20}, Case{0, 199, 0},
                          Case{0, 200, 0}, Case{0, 32767, 0}}) {
        Graphics graphics = startedGraphics();
        graphics.putImage(int16_t(c.x), int16_t(c.y), image.data(), image.size());
        EXPECT_EQ(litCount(graphics.screen()), c.lit) << c.x << "," << c.y;
    }
    Graphics graphics = startedGraphics();
    // A header height field of 0 means a one-row image, which draws nothing even fully on the
    // screen.
    const std::vector<uint8_t> oneRow = {9, 0, 0, 0, 0xFF, 0xC0};
    graphics.putImage(0, 50, oneRow.data(), oneRow.size());
    // One byte short of the rows the header promises, so the image is not drawn at all.
    graphics.putImage(0, 50, image.data(), image.size() - 1);  // truncated: not an image
    graphics.putImage(0, 50, image.data(), 3);
    // A null buffer draws nothing even with a nonzero size.
    graphics.putImage(0, 50, nullptr, 100);
    EXPECT_EQ(litCount(graphics.screen()), 0);
}

// The screen keeps 64 pixels to a word: areas starting and ending at every offset within
// and across words must save and restore exactly the pixels a pixel-by-pixel copy would.
TEST(GraphicsImage, SavesAndRestoresAnyAreaAtAnyBitOffset) {
    // Random noise on every pixel makes any shift or bit-order mistake change some compared pixel.
    Graphics noise = startedGraphics();
    uint32_t seed = 12345;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            // A fixed linear congruential step, so the noise is the same on every run; bit 16 of
            // the state gives each pixel.
            seed = seed * 1103515245u + 12345u;
            noise.putPixel(int16_t(x), int16_t(y), int((seed >> 16) & 1));
        }
    const Bitmap& screen = noise.screen();
    struct Area {
        int left, top, width, height;
    };
    // The areas start and end inside words, across one or more word boundaries, partly above and
    // left of the screen, and past its right and bottom edges.
    for (const Area& area : {Area{0, 0, 1, 2}, Area{63, 5, 2, 3}, Area{1, 7, 64, 2}, Area{57, 10, 71, 4},
                             Area{100, 20, 455, 29}, Area{575, 190, 65, 10}, Area{-9, -3, 30, 6},
                             Area{600, 195, 80, 12}}) {
        const int16_t x2 = int16_t(area.left + area.width - 1), y2 = int16_t(area.top + area.height - 1);
        std::vector<uint8_t> image(noise.imageSize(int16_t(area.left), int16_t(area.top), x2, y2));
        noise.getImage(int16_t(area.left), int16_t(area.top), x2, y2, image.data(), image.size());
        const int rowBytes = (area.width + 7) / 8;
        for (int row = 0; row < area.height; ++row)
            for (int column = 0; column < rowBytes * 8; ++column) {
                const int x = area.left + column, y = area.top + row;
                // Padding columns beyond the width, and pixels off the screen, must save as 0.
                const int expected = column < area.width && screen.contains(x, y) ? screen.get(x, y) : 0;
                // Rows follow the 4-byte header, rowBytes each, and column c sits in bit 7 − c % 8
                // of byte c / 8.
                const int saved = (image[4 + size_t(row * rowBytes + column / 8)] >> (7 - column % 8)) & 1;
                ASSERT_EQ(saved, expected) << area.left << "+" << column << "," << y;
            }
        // Targets 0, 1, 63, 64 and 130 put the image at, just after, just before and past a
        // 64-pixel word boundary.
        for (int at : {0, 1, 63, 64, 130}) {
            // putImage draws nothing that would pass the right side, so positions where the area
            // cannot fit are skipped.
            if (at + area.width > kScreenWidth) continue;
            Graphics restored = startedGraphics();
            // A lit background lets unlit saved pixels show, and lets the check see that
            // neighbours stay lit.
            restored.bar(0, 0, 639, 199);
            restored.putImage(int16_t(at), 50, image.data(), image.size());
            // Checks from one row above to one row below the drawn area, and two columns on either
            // side, all clamped to the screen.
            for (int y = 49; y <= 50 + area.height && y < kScreenHeight; ++y)
                for (int x = std::max(at - 2, 0); x < std::min(at + area.width + 2, kScreenWidth); ++x) {
                    const bool inside = x >= at && x < at + area.width && y >= 50 && y < 50 + area.height;
                    const int sx = area.left + x - at, sy = area.top + y - 50;
                    const int expected = !inside ? 1 : screen.contains(sx, sy) ? screen.get(sx, sy) : 0;
                    ASSERT_EQ(restored.screen().get(x, y), expected) << "put at " << at << ": " << x << "," << y;
                }
        }
    }
}

}  // namespace
}  // namespace lantern
