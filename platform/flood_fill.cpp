#include "platform/flood_fill.h"

#include <algorithm>
#include <bit>

namespace lantern {
namespace {

using Word = Bitmap::Word;
constexpr int kWordPixels = Bitmap::kWordPixels;

// The bit of pixel x in its word.
Word bitOf(int x) { return Word{1} << (63 - x % kWordPixels); }

}  // namespace

void FloodFiller::fill(Bitmap& target, int x, int y, const FillTile& tile) {
    if (!target.contains(x, y) || target.get(x, y) != 0) return;
    findRegion(target, x, y);
    const int words = target.wordsPerRow();
    for (int row = topRow_; row <= bottomRow_; ++row) {
        Word* pixels = target.rowWords(row);
        Word* region = region_.rowWords(row);
        const Word pattern = tile.rowWord(row);
        for (int i = 0; i < words; ++i) {
            pixels[i] = (pixels[i] & ~region[i]) | (pattern & region[i]);
            region[i] = 0;  // left clean for the next fill
        }
    }
}

void FloodFiller::findRegion(const Bitmap& target, int x, int y) {
    const int width = target.width();
    if (region_.width() != width || region_.height() != target.height()) region_ = Bitmap(width, target.height());
    topRow_ = y;
    bottomRow_ = y;
    seeds_.clear();
    seeds_.push_back({x, y});
    while (!seeds_.empty()) {
        const Seed seed = seeds_.back();
        seeds_.pop_back();
        const int index = seed.x / kWordPixels;
        if ((open(target, seed.y, index) & bitOf(seed.x)) == 0) continue;  // reached meanwhile
        // Left end: the open run reaching the seed, word by word towards column 0.
        int leftIndex = index;
        const int offset = seed.x % kWordPixels;
        Word run = open(target, seed.y, index) | (offset == 63 ? 0 : ~Word{0} >> (offset + 1));
        int left = 0;
        for (;;) {
            // The lowest bit at or above the seed's position that is closed ends the run.
            const Word closed = ~run;
            if (closed != 0) {
                left = leftIndex * kWordPixels + (63 - std::countr_zero(closed)) + 1;
                break;
            }
            if (leftIndex == 0) {
                left = 0;
                break;
            }
            run = open(target, seed.y, --leftIndex);
        }
        // Right end, word by word towards the last column (bits past the width are closed:
        // they are 0 in the picture, but past the last word nothing is read).
        int rightIndex = index;
        run = open(target, seed.y, index) | ~(~Word{0} >> offset);
        int right = width - 1;
        for (;;) {
            const Word closed = ~run;
            if (closed != 0) {
                right = rightIndex * kWordPixels + std::countl_zero(closed) - 1;
                break;
            }
            if (rightIndex + 1 >= target.wordsPerRow()) break;
            run = open(target, seed.y, ++rightIndex);
        }
        right = std::min(right, width - 1);
        region_.fillSpan(seed.y, left, right, ~Word{0});
        topRow_ = std::min(topRow_, seed.y);
        bottomRow_ = std::max(bottomRow_, seed.y);
        if (seed.y > 0) seedRuns(target, seed.y - 1, left, right);
        if (seed.y + 1 < target.height()) seedRuns(target, seed.y + 1, left, right);
    }
}

// Pushes one seed for each open run of row y that touches the columns left ... right.
void FloodFiller::seedRuns(const Bitmap& target, int y, int left, int right) {
    const int first = left / kWordPixels;
    const int last = right / kWordPixels;
    bool inRun = false;  // the previous word ended inside an open run already seeded
    for (int index = first; index <= last; ++index) {
        Word bits = open(target, y, index);
        if (index == first) bits &= ~Word{0} >> (left % kWordPixels);
        if (index == last) bits &= ~Word{0} << (63 - right % kWordPixels);
        // Starts of runs: an open bit whose left neighbour is not open (or lies before left).
        const Word leftNeighbours = (bits >> 1) | (inRun ? Word{1} << 63 : 0);
        Word starts = bits & ~leftNeighbours;
        while (starts != 0) {
            const int offset = std::countl_zero(starts);
            seeds_.push_back({index * kWordPixels + offset, y});
            starts &= ~(Word{1} << (63 - offset));
        }
        inRun = (bits & 1) != 0;
    }
}

}  // namespace lantern
