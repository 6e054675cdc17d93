#include "pc/flood_fill.h"

#include <algorithm>
#include <bit>

namespace lantern {
namespace {

using Word = Bitmap::Word;
constexpr int kWordPixels = Bitmap::kWordPixels;

constexpr uint8_t kCarryDown = 1;  // the row has grown since it was last carried downwards
constexpr uint8_t kCarryUp = 2;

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

// The same towards the left (higher bits): an addition carries each run's lowest region
// pixel up through the rest of the run, clearing it (grown must lie within open).
Word spreadLeft(Word grown, Word open) { return (open & ~(open + grown)) | grown; }

// The run of open pixels a word starts with (highest bits), and the one it ends with.
Word leadingRun(Word open) {
    const int n = std::countl_one(open);
    return n == 0 ? 0 : ~((~Word{0} >> 1) >> (n - 1));
}
Word trailingRun(Word open) {
    const int n = std::countr_one(open);
    return n == 0 ? 0 : ~((~Word{0} << 1) << (n - 1));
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
    toCarry_.assign(size_t(height), 0);
    const int tail = target.width() % kWordPixels;
    lastWordOpen_ = tail == 0 ? ~Word{0} : ~(~Word{0} >> tail);
    region_.set(x, y, 1);
    spreadRow(target, y);
    toCarry_[size_t(y)] = kCarryDown | kCarryUp;
    topRow_ = y;
    bottomRow_ = y;
    for (bool changed = true; changed;) {
        changed = false;
        for (int row = std::max(topRow_, 1); row < height; ++row)
            changed |= growFrom(target, row, row - 1, kCarryDown, kCarryUp);
        for (int row = std::min(bottomRow_, height - 2); row >= 0; --row)
            changed |= growFrom(target, row, row + 1, kCarryUp, kCarryDown);
    }
}

bool FloodFiller::growFrom(const Bitmap& target, int y, int from, uint8_t onward, uint8_t back) {
    uint8_t& pending = toCarry_[size_t(from)];
    if ((pending & onward) == 0) return false;  // `from` has not grown since it was carried this way
    pending &= uint8_t(~onward);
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
    toCarry_[size_t(y)] |= onward;
    // Without a spread the row took only pixels under `from`'s region: nothing to give back.
    if (canSpread(target, y)) {
        spreadRow(target, y);
        toCarry_[size_t(y)] |= back;
    }
    topRow_ = std::min(topRow_, y);
    bottomRow_ = std::max(bottomRow_, y);
    return true;
}

Word FloodFiller::openPixels(const Bitmap& target, int y, int i) const {
    return ~target.rowWords(y)[i] & (i == target.wordsPerRow() - 1 ? lastWordOpen_ : ~Word{0});
}

bool FloodFiller::canSpread(const Bitmap& target, int y) const {
    const int words = target.wordsPerRow();
    const Word* region = region_.rowWords(y);
    Word open = 0;
    for (int i = 0; i < words; ++i) {
        const Word before = i > 0 ? region[i - 1] << 63 : 0;            // the pixel left of bit 63
        const Word after = i + 1 < words ? region[i + 1] >> 63 : 0;     // the pixel right of bit 0
        const Word beside = (region[i] >> 1) | before | (region[i] << 1) | after;
        open |= beside & ~region[i] & openPixels(target, y, i);
    }
    return open != 0;
}

// Every open run of row y holding a region pixel becomes region: first each word on its
// own (the words do not wait on each other), then runs that cross into the next word
// carry on rightwards and leftwards as a word's leading or trailing run of open pixels.
void FloodFiller::spreadRow(const Bitmap& target, int y) {
    const int words = target.wordsPerRow();
    Word* region = region_.rowWords(y);
    for (int i = 0; i < words; ++i) {
        const Word open = openPixels(target, y, i);
        region[i] = spreadLeft(spreadRight(region[i], open), open);
    }
    for (int i = 1; i < words; ++i)
        if ((region[i - 1] & kLastPixel) != 0) region[i] |= leadingRun(openPixels(target, y, i));
    for (int i = words - 2; i >= 0; --i)
        if ((region[i + 1] & kFirstPixel) != 0) region[i] |= trailingRun(openPixels(target, y, i));
}

}  // namespace lantern
