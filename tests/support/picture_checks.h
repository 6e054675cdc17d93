#pragma once
// Counting the lit pixels of a picture, whole or in a rectangle.

#include <algorithm>

#include "pc/bitmap.h"

namespace lantern::testing {

// Lit pixels in the rectangle x1..x2, y1..y2 (inclusive, cut to the picture).
inline int litCount(const Bitmap& picture, int x1, int y1, int x2, int y2) {
    int count = 0;
    for (int y = std::max(y1, 0); y <= std::min(y2, picture.height() - 1); ++y)
        for (int x = std::max(x1, 0); x <= std::min(x2, picture.width() - 1); ++x) count += picture.get(x, y) != 0;
    return count;
}

inline int litCount(const Bitmap& picture) { return litCount(picture, 0, 0, picture.width() - 1, picture.height() - 1); }

}  // namespace lantern::testing
