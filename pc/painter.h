#pragma once
// Pixel work on a Bitmap: clipped points, lines, filled rectangles and elliptic arcs.
// Coordinates are plain ints and may lie anywhere; only pixels on the bitmap are written.
// Each shape is cut to the bitmap first and then written as word-wide spans, columns or
// unchecked points. Everything is integer arithmetic, so a call gives the same pixels on
// every machine.

#include <cstdint>

#include "pc/bitmap.h"
#include "pc/fill_patterns.h"

namespace lantern {

// Which part of an ellipse an arc covers: counter-clockwise (y up) from startDegrees
// (0 ... 359) over sweepDegrees (0 nothing ... 360 the whole ellipse).
struct ArcSweep {
    int startDegrees = 0;
    int sweepDegrees = 360;
};

class Painter {
public:
    explicit Painter(Bitmap& target) : target_(target) {}

    void plot(int x, int y, uint8_t value) {
        if (target_.contains(x, y)) target_.set(x, y, value);
    }
    // Integer Bresenham from (x1, y1) to (x2, y2), both ends included.
    void line(int x1, int y1, int x2, int y2, uint8_t value);
    // Pixels left ... right (either order) of row y.
    void horizontalSpan(int y, int left, int right, uint8_t value);
    // Pixels top ... bottom (either order) of column x.
    void verticalSpan(int x, int top, int bottom, uint8_t value);
    // widthPixels 3 draws the line three times, shifted by -1 and +1 across its main
    // direction (in y when |dx| >= |dy|, else in x); the ends are not extended.
    void wideLine(int x1, int y1, int x2, int y2, uint8_t value, int widthPixels);
    // x1..x2, y1..y2 inclusive, corners in either order, from the tile.
    void fillRect(int x1, int y1, int x2, int y2, const FillTile& tile);
    // Points of the ellipse around (cx, cy) with these radii that lie in the sweep. With
    // widthPixels 3 each point becomes three pixels across the curve's main direction.
    void ellipseArc(int cx, int cy, int xRadius, int yRadius, ArcSweep sweep, uint8_t value,
                    int widthPixels);

private:
    Bitmap& target_;
};

}  // namespace lantern
