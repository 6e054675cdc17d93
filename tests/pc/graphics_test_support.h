#pragma once
// Small views of a Bitmap for the graphics tests: counts, bounds and ASCII pictures.

#include <string>

#include "pc/bitmap.h"
#include "pc/graphics.h"
#include "support/picture_checks.h"

namespace lantern::testing {

struct Bounds {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
    bool operator==(const Bounds&) const = default;
};

inline Bounds litBounds(const Bitmap& bitmap) {
    Bounds bounds;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.get(x, y) != 0) {
                bounds.left = std::min(bounds.left, x);
                bounds.right = std::max(bounds.right, x);
                bounds.top = std::min(bounds.top, y);
                bounds.bottom = std::max(bounds.bottom, y);
            }
    return bounds;
}

// Rows of '#' (lit) and '.' (unlit) for x0..x1, y0..y1, each row ended by '\n'.
inline std::string picture(const Bitmap& bitmap, int x0, int y0, int x1, int y1) {
    std::string text;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) text += bitmap.get(x, y) != 0 ? '#' : '.';
        text += '\n';
    }
    return text;
}

}  // namespace lantern::testing
