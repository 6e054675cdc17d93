#include "pc/painter.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

// The walk above in closed form, for lines with both ends on the bitmap. A line at most
// diagonal (dx >= dy > 0) steps x every point, and its point j steps in y too when
// (2 m + 1) dx <= 2 (j + 1) dy, m being its row counted from y1; so row m + 1 starts at
// point ceil((2 m + 1) dx / (2 dy)). A steeper line steps y every point, and its row n lies
// at |x - x1| = floor((2 n dx + dy) / (2 dy)) (the same rule with the axes swapped). Both
// are floor(A / D) for numerators A that grow by 2 dx a row, over D = 2 dy. With
// M = ceil(2^32 / D) and A D < 2^32, floor(A / D) is the high half of A M exactly: A M / 2^32
// exceeds A / D by A (M D - 2^32) / (D 2^32) < A / 2^32 < 1 / D, too little to reach the next
// whole number. So a row's place is one addition and one shift, and no row waits on a
// decision taken at the row before.
class RowSteps {
public:
    // Numerators first, first + 2 dx, ...; the quotients come out plus `offset`.
    RowSteps(uint64_t first, int dx, int dy, int offset) {
        // ceil(2^32 / D) as floor((2^32 - 1) / D) + 1: a 32-bit division.
        const uint64_t multiplier = uint64_t(~uint32_t{0} / (2 * uint32_t(dy))) + 1;
        at_ = first * multiplier + (uint64_t(uint32_t(offset)) << 32);  // modulo 2^64
        step_ = 2 * uint64_t(dx) * multiplier;
    }
    int next() {
        const int quotient = int(uint32_t(at_ >> 32));
        at_ += step_;
        return quotient;
    }
    // Whether every numerator of a line with these lengths keeps A D below 2^32: they stay
    // below 2 dy (dx + 1), so 4 dy^2 (dx + 1) < 2^32 is enough.
    static bool fits(int dx, int dy) {
        return dx < 65536 && dy < 65536 && 4 * uint64_t(dy) * uint64_t(dy) * (uint64_t(dx) + 1) < (uint64_t{1} << 32);
    }

private:
    uint64_t at_;
    uint64_t step_;
};

// A word's pixels through pixel i, and from pixel i on: loaded, which costs less here than a
// shift by a count known only at run time.
constexpr auto kThrough = [] {
    std::array<Bitmap::Word, 64> t{};
    for (size_t i = 0; i < 64; ++i) t[i] = ~Bitmap::Word{0} << (63 - i);
    return t;
}();
constexpr auto kFrom = [] {
    std::array<Bitmap::Word, 64> t{};
    for (size_t i = 0; i < 64; ++i) t[i] = ~Bitmap::Word{0} >> i;
    return t;
}();

template <bool Lit>
inline void merge(Bitmap::Word* word, Bitmap::Word mask) {
    if constexpr (Lit) *word |= mask;
    else *word &= ~mask;
}

// A line at most diagonal (dx >= dy > 0) from (x1, y1), x stepping by StepX. Each row's
// run is the pixels after the one the row before ended on, through the one it ends on; a
// run up to a word long is one masked store, or two where it crosses into the next word.
template <bool Lit, int StepX>
void rowRuns(Bitmap& target, int x1, int y1, int dx, int dy, int stepY) {
    using Word = Bitmap::Word;
    const Word fill = Lit ? ~Word{0} : Word{0};
    // Row m (m = 0 ... dy - 1) ends on the point before ceil((2 m + 1) dx / (2 dy)), that is
    // floor(((2 m + 1) dx + 2 dy - 1) / (2 dy)) - 1.
    RowSteps ends(uint64_t(dx) + 2 * uint64_t(dy) - 1, dx, dy, StepX > 0 ? x1 - 1 : 0);
    const auto rowEnd = [&] { return StepX > 0 ? ends.next() : x1 + 1 - ends.next(); };
    int end = x1 - StepX;  // the last pixel drawn
    int y = y1;
    if (dx / dy >= Bitmap::kWordPixels) {
        // Rows may be longer than a word (a line this flat crosses few rows): spans.
        for (; y != y1 + stepY * dy; y += stepY) {
            const int begin = end + StepX;
            end = rowEnd();
            target.fillSpan(y, std::min(begin, end), std::max(begin, end), fill);
        }
    } else {
        Word* row = target.rowWords(y1);
        const ptrdiff_t stepRow = stepY * ptrdiff_t(target.wordsPerRow());
        // The word of the last pixel drawn, and its pixels from the line's side through that one.
        int word = x1 >> 6;
        Word passed = StepX > 0 ? ~kFrom[x1 & 63] : ~kThrough[x1 & 63];
        for (int m = 0; m < dy; ++m, row += stepRow) {
            end = rowEnd();
            const Word through = StepX > 0 ? kThrough[end & 63] : kFrom[end & 63];
            if (end >> 6 != word) {
                // The run began in the word before: the rest of that word is the run's.
                merge<Lit>(row + word, ~passed);
                passed = 0;
                word = end >> 6;
            }
            merge<Lit>(row + word, through ^ passed);
            passed = through;
        }
        y += stepY * dy;
    }
    const int begin = end + StepX;
    const int x2 = x1 + StepX * dx;
    target.fillSpan(y, std::min(begin, x2), std::max(begin, x2), fill);
}

// A line steeper than diagonal (dy > dx > 0) from (x1, y1): one pixel a row.
template <bool Lit, int StepX>
void rowPoints(Bitmap& target, int x1, int y1, int dx, int dy, int stepY) {
    // Row n's |x - x1| is floor((2 n dx + dy) / (2 dy)), n = 0 ... dy.
    RowSteps columns(uint64_t(dy), dx, dy, StepX > 0 ? x1 : 0);
    Bitmap::Word* row = target.rowWords(y1);
    const ptrdiff_t stepRow = stepY * ptrdiff_t(target.wordsPerRow());
    const auto put = [&] {
        const int x = StepX > 0 ? columns.next() : x1 - columns.next();
        merge<Lit>(row + (x >> 6), Bitmap::Word{1} << (63 - (x & 63)));
        row += stepRow;
    };
    // Four rows a turn: the rows do not depend on one another, and the loop's own count
    // and branch were a good part of the work.
    int left = dy + 1;
    for (; left >= 4; left -= 4) {
        put();
        put();
        put();
        put();
    }
    for (; left > 0; --left) put();
}

template <bool Lit>
void walkInside(Bitmap& target, int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int stepY = y1 < y2 ? 1 : -1;
    if (dx >= dy) {
        if (x1 < x2) rowRuns<Lit, 1>(target, x1, y1, dx, dy, stepY);
        else rowRuns<Lit, -1>(target, x1, y1, dx, dy, stepY);
    } else {
        if (x1 < x2) rowPoints<Lit, 1>(target, x1, y1, dx, dy, stepY);
        else rowPoints<Lit, -1>(target, x1, y1, dx, dy, stepY);
    }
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
    if (target_.contains(x1, y1) && target_.contains(x2, y2) &&
        RowSteps::fits(std::abs(x2 - x1), std::abs(y2 - y1))) {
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
