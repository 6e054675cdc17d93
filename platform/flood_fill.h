#pragma once
// Flood fill in two steps: first the 4-connected region of unlit pixels is found and
// marked in a region bitmap of its own; only then is the fill laid over the marked pixels.
// The pattern being laid can therefore never open a way out of the region or lead the
// search round in circles, however sparse it is.
//
// The search works on whole words of the packed rows: sweeps down and up the bitmap
// carry the region from each row into the open pixels of the next, and within a row the
// region spreads along its open runs 64 pixels at a time. Sweeps repeat until one
// changes nothing. The picture itself is only read until the fill is laid.

#include <vector>

#include "platform/bitmap.h"
#include "platform/fill_patterns.h"

namespace lantern {

class FloodFiller {
public:
    // Fills the unlit region around (x, y) from the tile; nothing when (x, y) is lit or
    // off the bitmap. Keeps its working memory between calls.
    void fill(Bitmap& target, int x, int y, const FillTile& tile);

private:
    void findRegion(const Bitmap& target, int x, int y);
    // Adds to row y's region the open pixels below or above it in row `from`'s region,
    // then spreads the row's region along its open runs. True when the row grew.
    bool growFrom(const Bitmap& target, int y, int from);
    void spreadRow(const Bitmap& target, int y);

    Bitmap region_{0, 0};
    Bitmap::Word lastWordOpen_ = 0;  // the pixels of a row's last word that lie on the bitmap
    int topRow_ = 0;                 // rows of the region found last
    int bottomRow_ = -1;
};

}  // namespace lantern
