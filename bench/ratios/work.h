#pragma once
// The work every side of a case does: the same coordinates, the same picture.

#include <cstdint>
#include <string>
#include <vector>

#include "pc/graphics.h"

namespace lantern::ratios {

// The saved area of the image cases: 455 x 29 pixels at (90, 80).
inline constexpr int kAreaLeft = 90;
inline constexpr int kAreaTop = 80;
inline constexpr int kAreaWidth = 455;
inline constexpr int kAreaHeight = 29;

struct Segment {
    int x1, y1, x2, y2;
};
struct Oval {
    int x, y, xRadius, yRadius;
};

// The bench picture: a grid of small boxes over the whole screen, one-pixel sides.
void drawBoxGrid(Graphics& graphics);
// Lit pixels of the whole screen, or of a rectangle of it.
long litPixels(const Bitmap& screen, int left = 0, int top = 0, int width = kScreenWidth,
               int height = kScreenHeight);

// 1,000 lines fanning across the screen, 1,000 rectangles, 1,000 circles and arcs.
const std::vector<Segment>& thousandLines();
const std::vector<Segment>& thousandRectangles();
const std::vector<Oval>& thousandCircles();  // yRadius = xRadius * 4167 / 10000, as drawn
const std::vector<Oval>& thousandArcs();     // 30 to 300 degrees counter-clockwise
// 80 characters of text, drawn on each of the 25 text rows.
const std::string& textLine();

}  // namespace lantern::ratios
