#include "platform/flood_fill.h"

#include <algorithm>

namespace lantern {
namespace {

using Word = Bitmap::Word;
constexpr int kWordPixels = Bitmap::kWordPixels;

// Spreads the pixels of `grown` towards the right (lower bits) through the pixels of
// `open`, as far as each run of open pixels goes within the word.
Word spreadRight(Word grown, Word open) {
    grown |= open & (grown >> 1);
    open &= open >> 1;
    grown |= open & (grown >> 2);
    open &= open >> 2;
    grown |= open & (grown >> 4);
    open &= open >> 4;
    grown |= open & (grown >> 8);
    open &= open >> 8;
    grown |= open & (grown >> 16);
    open &= open >> 16;
    return grown | (open & (grown >> 32));
}

// The same towards the left (higher bits).
Word spreadLeft(Word grown, Word open) {
    grown |= open & (grown << 1);
    open &= open << 1;
    grown |= open & (grown << 2);
    open &= open << 2;
    grown |= open & (grown << 4);
    open &= open << 4;
    grown |= open & (grown << 8);
    open &= open << 8;
    grown |= open & (grown << 16);
    open &= open << 16;
    return grown | (open & (grown << 32));
}

constexpr Word kFirstPixel = Word{1} << 63;
constexpr Word kLastPixel = 1;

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
    const int height = target.height();
    if (region_.width() != target.width() || height != region_.height()) region_ = Bitmap(target.width(), height);
    const int tail = target.width() % kWordPixels;
    lastWordOpen_ = tail == 0 ? ~Word{0} : ~(~Word{0} >> tail);
    region_.set(x, y, 1);
    spreadRow(target, y);
    topRow_ = y;
    bottomRow_ = y;
    for (bool changed = true; changed;) {
        changed = false;
        for (int row = std::max(topRow_, 1); row < height; ++row) changed |= growFrom(target, row, row - 1);
        for (int row = std::min(bottomRow_, height - 2); row >= 0; --row) changed |= growFrom(target, row, row + 1);
    }
}

bool FloodFiller::growFrom(const Bitmap& target, int y, int from) {
    const int words = target.wordsPerRow();
    Word* region = region_.rowWords(y);
    const Word* neighbour = region_.rowWords(from);
    const Word* pixels = target.rowWords(y);
    Word grown = 0;
    for (int i = 0; i < words; ++i) {
        const Word reached = neighbour[i] & ~pixels[i] & ~region[i];
        region[i] |= reached;
        grown |= reached;
    }
    if (grown == 0) return false;
    spreadRow(target, y);
    topRow_ = std::min(topRow_, y);
    bottomRow_ = std::max(bottomRow_, y);
    return true;
}

// Every open run of row y holding a region pixel becomes region: a pass to the right
// and one to the left, each carrying the run on into the next word.
void FloodFiller::spreadRow(const Bitmap& target, int y) {
    const int words = target.wordsPerRow();
    Word* region = region_.rowWords(y);
    const Word* pixels = target.rowWords(y);
    auto open = [&](int i) { return ~pixels[i] & (i == words - 1 ? lastWordOpen_ : ~Word{0}); };
    Word carry = 0;
    for (int i = 0; i < words; ++i) {
        const Word openPixels = open(i);
        const Word grown = spreadRight(region[i] | (carry & openPixels), openPixels);
        region[i] = grown;
        carry = (grown & kLastPixel) != 0 ? kFirstPixel : 0;
    }
    carry = 0;
    for (int i = words - 1; i >= 0; --i) {
        const Word openPixels = open(i);
        const Word grown = spreadLeft(region[i] | (carry & openPixels), openPixels);
        region[i] = grown;
        carry = (grown & kFirstPixel) != 0 ? kLastPixel : 0;
    }
}

}  // namespace lantern
