#pragma once
// Flood fill in two steps: first the 4-connected region of unlit pixels is found and
// marked in a region bitmap of its own; only then is the fill laid over the marked pixels.
// The pattern being laid can therefore never open a way out of the region or lead the
// search round in circles, however sparse it is.
//
// The search works on whole words of the packed rows: sweeps down and up the bitmap
// carry the region from each row into the open pixels of the next, and within a row the
// region spreads along its open runs 64 pixels at a time. Sweeps repeat until one
// changes nothing. A row is carried into its neighbour only when it has grown since it
// was last carried that way, and a row is spread only when a region pixel has an open
// pixel beside it that is not yet region: most rows of most pictures take exactly the
// open pixels under the row before and are done in one pass of word operations. The
// picture itself is only read until the fill is laid.

#include <cstdint>
#include <vector>

#include "pc/bitmap.h"
#include "pc/fill_patterns.h"

namespace lantern {

class FloodFiller {
public:
    // Fills the unlit region around (x, y) from the tile; nothing when (x, y) is lit or
    // off the bitmap. Keeps its working memory between calls.
    void fill(Bitmap& target, int x, int y, const FillTile& tile);

private:
    void findRegion(const Bitmap& target, int x, int y);
    // When row `from` has grown since it was last carried this way (`onward`), adds to row
    // y's region the open pixels below or above it in `from`'s region, then spreads the
    // row's region along its open runs where it can spread. True when the row grew; it is
    // then marked to be carried on (`onward`), and back towards `from` (`back`) when the
    // spread reached pixels `from` may not have.
    bool growFrom(const Bitmap& target, int y, int from, uint8_t onward, uint8_t back);
    // True when some region pixel of row y has an open pixel beside it outside the region.
    bool canSpread(const Bitmap& target, int y) const;
    // The pixels of word i of row y that the fill may take: unlit and on the bitmap.
    Bitmap::Word openPixels(const Bitmap& target, int y, int i) const;
    void spreadRow(const Bitmap& target, int y);

    Bitmap region_{0, 0};
    std::vector<uint8_t> toCarry_;   // per row: kCarryDown | kCarryUp, still to be carried
    Bitmap::Word lastWordOpen_ = 0;  // the pixels of a row's last word that lie on the bitmap
    int topRow_ = 0;                 // rows of the region found last
    int bottomRow_ = -1;
};

}  // namespace lantern
