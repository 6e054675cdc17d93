#include "platform/painter.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace lantern {

namespace {

// The Bresenham walk from (x1, y1) to (x2, y2), both ends included: put(x, y) each point.
template <typename Put>
void walkLine(int x1, int y1, int x2, int y2, Put put) {
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    for (;;) {
        put(x, y);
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

// The same walk with every point known to lie on the bitmap, split by the axis that steps
// every point. Along a mostly horizontal line the points that share a word of a row are
// gathered in a register and stored once when the walk leaves the word or the row; the
// word pointer and the bit follow the steps instead of being worked out for each point.
template <bool Lit>
void walkInside(Bitmap& target, int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const ptrdiff_t stepRow = (y1 < y2 ? 1 : -1) * ptrdiff_t(target.wordsPerRow());
    int error = dx + dy;
    int xLeft = dx;  // steps left before x2 (y2); the walk never passes either
    int yLeft = -dy;
    Bitmap::Word* word = target.rowWords(y1) + (x1 >> 6);
    Bitmap::Word bit = Bitmap::Word{1} << (63 - (x1 & 63));
    Bitmap::Word gathered = 0;
    const auto flush = [&] {
        if constexpr (Lit) *word |= gathered;
        else *word &= ~gathered;
        gathered = 0;
    };
    if (dx >= -dy) {
        // Mostly horizontal: x steps every point (2 * error never falls below dy).
        for (;; --xLeft) {
            gathered |= bit;
            if (xLeft == 0) break;
            const int doubled = 2 * error;
            error += dy;
            bit = stepX > 0 ? bit >> 1 : bit << 1;
            if (bit == 0) {
                flush();
                word += stepX;
                bit = stepX > 0 ? Bitmap::Word{1} << 63 : Bitmap::Word{1};
            }
            if (doubled <= dx) {
                error += dx;
                flush();
                word += stepRow;
            }
        }
        flush();
        return;
    }
    for (;;) {
        gathered |= bit;
        if (xLeft == 0 && yLeft == 0) break;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            --xLeft;
            bit = stepX > 0 ? bit >> 1 : bit << 1;
            if (bit == 0) {
                flush();
                word += stepX;
                bit = stepX > 0 ? Bitmap::Word{1} << 63 : Bitmap::Word{1};
            }
        }
        if (doubled <= dx) {
            error += dx;
            --yLeft;
            flush();
            word += stepRow;
        }
    }
    flush();
}

}  // namespace

void Painter::line(int x1, int y1, int x2, int y2, uint8_t value) {
    const int width = target_.width();
    const int height = target_.height();
    // A line wholly beyond one edge has no pixel to draw; skip its (up to 65536) steps.
    if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= width && x2 >= width) ||
        (y1 >= height && y2 >= height))
        return;
    if (y1 == y2) return horizontalSpan(y1, x1, x2, value);
    if (x1 == x2) return verticalSpan(x1, y1, y2, value);
    if (target_.contains(x1, y1) && target_.contains(x2, y2)) {
        // Every point of the walk lies between the ends, so on the bitmap too.
        if (value != 0) walkInside<true>(target_, x1, y1, x2, y2);
        else walkInside<false>(target_, x1, y1, x2, y2);
        return;
    }
    walkLine(x1, y1, x2, y2, [&](int x, int y) { plot(x, y, value); });
}

void Painter::horizontalSpan(int y, int left, int right, uint8_t value) {
    if (left > right) std::swap(left, right);
    if (y < 0 || y >= target_.height() || right < 0 || left >= target_.width()) return;
    target_.fillSpan(y, std::max(left, 0), std::min(right, target_.width() - 1),
                     value != 0 ? ~Bitmap::Word{0} : Bitmap::Word{0});
}

void Painter::verticalSpan(int x, int top, int bottom, uint8_t value) {
    if (top > bottom) std::swap(top, bottom);
    if (x < 0 || x >= target_.width() || bottom < 0 || top >= target_.height()) return;
    const int last = std::min(bottom, target_.height() - 1);
    const Bitmap::Word bit = Bitmap::Word{1} << (63 - (x & 63));
    const size_t wordsPerRow = size_t(target_.wordsPerRow());
    Bitmap::Word* word = target_.rowWords(std::max(top, 0)) + (x >> 6);
    for (int y = std::max(top, 0); y <= last; ++y, word += wordsPerRow) *word = value != 0 ? *word | bit : *word & ~bit;
}

void Painter::wideLine(int x1, int y1, int x2, int y2, uint8_t value, int widthPixels) {
    line(x1, y1, x2, y2, value);
    if (widthPixels < 3) return;
    const bool nearlyHorizontal = std::abs(x2 - x1) >= std::abs(y2 - y1);
    const int shiftX = nearlyHorizontal ? 0 : 1;
    const int shiftY = nearlyHorizontal ? 1 : 0;
    line(x1 - shiftX, y1 - shiftY, x2 - shiftX, y2 - shiftY, value);
    line(x1 + shiftX, y1 + shiftY, x2 + shiftX, y2 + shiftY, value);
}

void Painter::fillRect(int x1, int y1, int x2, int y2, const FillTile& tile) {
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), target_.width() - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), target_.height() - 1);
    if (left > right || top > bottom) return;
    if (left == 0 && right == target_.width() - 1) {
        // Whole rows lie one after another: plain word stores, one run when the rows agree.
        const size_t words = size_t(target_.wordsPerRow());
        const bool uniform = tile.isUniform();
        if (uniform) {
            std::fill_n(target_.rowWords(top), words * size_t(bottom - top + 1), tile.rowWord(0));
            return;
        }
        for (int y = top; y <= bottom; ++y) std::fill_n(target_.rowWords(y), words, tile.rowWord(y));
        return;
    }
    for (int y = top; y <= bottom; ++y) target_.fillSpan(y, left, right, tile.rowWord(y));
}

}  // namespace lantern
