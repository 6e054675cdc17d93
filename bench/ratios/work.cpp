/*
 * Builds the inputs shared by the ratio cases: a box-grid picture, a lit-pixel count, and fixed
 * lists of 1,000 lines, rectangles, ovals and arcs, plus one text line. Each list is a
 * function-local static, built on the first call and returned by reference after that, so every
 * case and every side gets identical coordinates without rebuilding them.
 */
#include "bench/ratios/work.h"

namespace lantern::ratios {

void drawBoxGrid(Graphics& graphics) {
    // y takes 16 values (5 ... 185) and x takes 40 (5 ... 629), so the grid has 640 boxes.
    for (int y = 5; y < 195; y += 12)
        for (int x = 5; x < 635; x += 16)
            graphics.rectangle(int16_t(x), int16_t(y), int16_t(x + 8), int16_t(y + 6));
}

// Counts the nonzero pixels of the given rectangle. The coordinates go to get as they are, with no
// clipping.
long litPixels(const Bitmap& screen, int left, int top, int width, int height) {
    long lit = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) lit += screen.get(x, y) != 0;
    return lit;
}

const std::vector<Segment>& thousandLines() {
    static const std::vector<Segment> lines = [] {
        std::vector<Segment> all;
        // For example, i = 1 gives (1, 0) to (632, 199): the start moves right along the top while
        // the end steps 7 leftwards along the bottom, modulo 640.
        for (int i = 0; i < 1000; ++i) all.push_back({i % 640, 0, 639 - (i * 7) % 640, 199});
        return all;
    }();
    return lines;
}

const std::vector<Segment>& thousandRectangles() {
    static const std::vector<Segment> rectangles = [] {
        std::vector<Segment> all;
        for (int i = 0; i < 1000; ++i) {
            const int x = (i * 37) % 600, y = (i * 17) % 170;
            all.push_back({x, y, x + 10 + i % 30, y + 5 + i % 25});
        }
        return all;
    }();
    return rectangles;
}

const std::vector<Oval>& thousandCircles() {
    static const std::vector<Oval> circles = [] {
        std::vector<Oval> all;
        for (int i = 0; i < 1000; ++i) {
            const int radius = 5 + i % 90;
            // Radii run from 5 to 94, centre x from 100 to 539 and centre y from 40 to 159.
            all.push_back({100 + (i * 53) % 440, 40 + (i * 29) % 120, radius, radius * 4167 / 10000});
        }
        return all;
    }();
    return circles;
}

const std::vector<Oval>& thousandArcs() {
    static const std::vector<Oval> arcs = [] {
        std::vector<Oval> all;
        for (int i = 0; i < 1000; ++i)
            all.push_back({100 + (i * 53) % 440, 40 + (i * 29) % 120, 10 + i % 80, 5 + i % 30});
        return all;
    }();
    return arcs;
}

const std::string& textLine() {
    static const std::string line = [] {
        std::string text;
        for (int i = 0; i < 80; ++i) text += char('A' + i % 26);
        return text;
    }();
    return line;
}

}  // namespace lantern::ratios
