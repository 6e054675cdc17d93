// Our side of every case, and the lit pixels a peer's picture is checked against.
#include <bit>
#include <map>
#include <vector>

#include "bench/ratios/ours.h"
#include "bench/ratios/ratio_report.h"
#include "bench/ratios/work.h"

namespace lantern::ratios {
namespace {

// imageSize is given inclusive corners, so (0, 0) to (kAreaWidth - 1, kAreaHeight - 1) sizes a
// buffer for the full area. getImage then copies the on-screen rectangle at (kAreaLeft, kAreaTop),
// also with inclusive corners.
std::vector<uint8_t> savedArea(const Graphics& graphics) {
    std::vector<uint8_t> image(graphics.imageSize(0, 0, kAreaWidth - 1, kAreaHeight - 1));
    graphics.getImage(kAreaLeft, kAreaTop, kAreaLeft + kAreaWidth - 1, kAreaTop + kAreaHeight - 1,
                      image.data(), image.size());
    return image;
}

// Graphics takes 16-bit coordinates, so each endpoint of the shared segments is narrowed to
// int16_t.
void drawLines(Graphics& graphics) {
    for (const Segment& s : thousandLines())
        graphics.line(int16_t(s.x1), int16_t(s.y1), int16_t(s.x2), int16_t(s.y2));
}
void drawRectangles(Graphics& graphics) {
    for (const Segment& s : thousandRectangles())
        graphics.rectangle(int16_t(s.x1), int16_t(s.y1), int16_t(s.x2), int16_t(s.y2));
}
// Circles use only xRadius of each oval.
void drawCircles(Graphics& graphics) {
    for (const Oval& o : thousandCircles()) graphics.circle(int16_t(o.x), int16_t(o.y), uint16_t(o.xRadius));
}
void drawArcs(Graphics& graphics) {
    // Each ellipse runs from 30 to 300 degrees, the same span the peers' arcs use.
    for (const Oval& o : thousandArcs())
        graphics.ellipse(int16_t(o.x), int16_t(o.y), 30, 300, uint16_t(o.xRadius), uint16_t(o.yRadius));
}
void drawText(Graphics& graphics) {
    // Draws 25 rows of the text line at y = 0, 8, …, 192, one 8-pixel row apart.
    for (int row = 0; row < 25; ++row) graphics.outTextXY(0, int16_t(row * 8), textLine());
}

// Repeats a drawing on one screen, as a page draws over what is there.
template <void (*Draw)(Graphics&)>
void repeated(benchmark::State& state, int lineThickness = kNormWidth) {
    // Every iteration draws over the same screen without clearing it. The final read of one pixel
    // keeps the drawing from being treated as unused.
    Graphics graphics = startedGraphics();
    graphics.setLineStyle(0, 0, lineThickness);
    for (auto _ : state) Draw(graphics);
    benchmark::DoNotOptimize(graphics.screen().get(0, 0));
}

void getImage(benchmark::State& state) {
    // The saved buffer is reused by each timed getImage, so only the copy is measured.
    Graphics graphics = startedGraphics();
    drawBoxGrid(graphics);
    std::vector<uint8_t> image = savedArea(graphics);
    for (auto _ : state) {
        graphics.getImage(kAreaLeft, kAreaTop, kAreaLeft + kAreaWidth - 1, kAreaTop + kAreaHeight - 1,
                          image.data(), image.size());
        benchmark::ClobberMemory();
    }
}

void putImage(benchmark::State& state) {
    Graphics graphics = startedGraphics();
    drawBoxGrid(graphics);
    const std::vector<uint8_t> image = savedArea(graphics);
    // putImage writes onto a cleared screen, the same state ourLitPixels counts.
    graphics.clearDevice();
    for (auto _ : state) {
        graphics.putImage(kAreaLeft, kAreaTop, image.data(), image.size());
        benchmark::ClobberMemory();
    }
}

void fullScreenBar(benchmark::State& state, int pattern) {
    Graphics graphics = startedGraphics();
    graphics.setFillStyle(pattern, 1);
    for (auto _ : state) {
        // The corners are inclusive. Pattern 1 is the solid fill and pattern 9 the patterned one;
        // both use colour 1.
        graphics.bar(0, 0, 639, 199);
        benchmark::ClobberMemory();
    }
}

void flood(benchmark::State& state, bool boxes, int x, int y) {
    // floodFill changes the screen, so each iteration first restores a copy of the prepared
    // screen. That restore is kept out of the timing.
    Graphics prepared = startedGraphics();
    if (boxes) drawBoxGrid(prepared);
    Graphics graphics = prepared;
    for (auto _ : state) {
        state.PauseTiming();
        graphics = prepared;
        state.ResumeTiming();
        graphics.floodFill(int16_t(x), int16_t(y), 1);
        benchmark::ClobberMemory();
    }
}

const bool registered = [] {
    add("get_image_455x29", "ours", getImage);
    add("put_image_455x29", "ours", putImage);
    add("bar_solid_full_screen", "ours", [](benchmark::State& s) { fullScreenBar(s, 1); });
    add("bar_pattern9_full_screen", "ours", [](benchmark::State& s) { fullScreenBar(s, 9); });
    add("flood_around_boxes", "ours", [](benchmark::State& s) { flood(s, true, 0, 0); });
    add("flood_empty_screen", "ours", [](benchmark::State& s) { flood(s, false, 320, 100); });
    add("rectangles_1000_1px", "ours", [](benchmark::State& s) { repeated<drawRectangles>(s); });
    add("lines_1000_1px", "ours", [](benchmark::State& s) { repeated<drawLines>(s); });
    add("lines_1000_3px", "ours", [](benchmark::State& s) { repeated<drawLines>(s, kThickWidth); });
    add("arcs_1000", "ours", [](benchmark::State& s) { repeated<drawArcs>(s); });
    add("circles_1000", "ours", [](benchmark::State& s) { repeated<drawCircles>(s); });
    add("text_2000_chars", "ours", [](benchmark::State& s) { repeated<drawText>(s); });
    return true;
}();

}  // namespace

// Runs the named case once on a fresh screen and counts the lit pixels. Two cases return their own
// count instead, and an unknown name counts the untouched screen.
long ourLitPixels(const std::string& caseName) {
    Graphics graphics = startedGraphics();
    if (caseName == "get_image_455x29") {
        drawBoxGrid(graphics);
        long lit = 0;
        const std::vector<uint8_t> image = savedArea(graphics);
        // Counts set bits from the fifth byte of the saved buffer onward, leaving the first four
        // bytes out.
        for (size_t i = 4; i < image.size(); ++i) lit += std::popcount(image[i]);
        return lit;
    }
    if (caseName == "put_image_455x29") {
        drawBoxGrid(graphics);
        const std::vector<uint8_t> image = savedArea(graphics);
        graphics.clearDevice();
        graphics.putImage(kAreaLeft, kAreaTop, image.data(), image.size());
    } else if (caseName == "bar_solid_full_screen" || caseName == "bar_pattern9_full_screen") {
        graphics.setFillStyle(caseName == "bar_solid_full_screen" ? 1 : 9, 1);
        graphics.bar(0, 0, 639, 199);
    } else if (caseName == "flood_around_boxes") {
        drawBoxGrid(graphics);
        // The boxes were lit before the fill. Subtracting them leaves only the region the fill
        // reached, which is what Leptonica's seed fill counts.
        const long before = litPixels(graphics.screen());
        graphics.floodFill(0, 0, 1);
        return litPixels(graphics.screen()) - before;
    } else if (caseName == "flood_empty_screen") {
        graphics.floodFill(320, 100, 1);
    } else if (caseName == "rectangles_1000_1px") {
        drawRectangles(graphics);
    } else if (caseName == "lines_1000_1px") {
        drawLines(graphics);
    } else if (caseName == "lines_1000_3px") {
        graphics.setLineStyle(0, 0, kThickWidth);
        drawLines(graphics);
    } else if (caseName == "arcs_1000") {
        drawArcs(graphics);
    } else if (caseName == "circles_1000") {
        drawCircles(graphics);
    } else if (caseName == "text_2000_chars") {
        drawText(graphics);
    }
    return litPixels(graphics.screen());
}

// The screen after drawing the box grid, returned as a bitmap.
Bitmap boxGridPicture() {
    Graphics graphics = startedGraphics();
    drawBoxGrid(graphics);
    return graphics.screen();
}

}  // namespace lantern::ratios
