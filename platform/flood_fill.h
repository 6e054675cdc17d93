#pragma once
// Flood fill in two steps: first the 4-connected region of unlit pixels is found, span by
// span with an explicit stack, and marked in a region bitmap of its own; only then is the
// fill laid over the marked pixels. The pattern being laid can therefore never open a way
// out of the region or lead the search round in circles, however sparse it is. Both steps
// work on whole words of the packed rows; the picture itself is only read until the end.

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
    struct Seed {
        int x;
        int y;
    };
    void findRegion(const Bitmap& target, int x, int y);
    void seedRuns(const Bitmap& target, int y, int left, int right);
    // Unlit pixels not yet in the region: 64 of them from word `index` of row y.
    Bitmap::Word open(const Bitmap& target, int y, int index) const {
        return ~(target.rowWords(y)[index] | region_.rowWords(y)[index]);
    }

    Bitmap region_{0, 0};
    std::vector<Seed> seeds_;
    int topRow_ = 0;     // rows of the region found last
    int bottomRow_ = -1;
};

}  // namespace lantern
