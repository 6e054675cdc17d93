#pragma once
// Flood fill in two steps: first the 4-connected region of unlit pixels is found on a
// private copy of the bitmap, span by span with an explicit stack; only then is the fill
// laid over the region's spans. The pattern being laid can therefore never open a way out
// of the region or lead the search round in circles, however sparse it is.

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
    struct Span {
        int y;
        int left;
        int right;
    };
    struct Seed {
        int x;
        int y;
    };
    void findRegion(const Bitmap& target, int x, int y);
    void seedRuns(int y, int left, int right, int width);

    std::vector<uint8_t> work_;  // the bitmap's pixels; found region pixels become kInRegion
    std::vector<Span> spans_;
    std::vector<Seed> seeds_;
};

}  // namespace lantern
