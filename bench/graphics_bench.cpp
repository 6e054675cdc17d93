// Speed of the graphics service's heavier operations on the 640x200 screen.
#include <benchmark/benchmark.h>

#include <string>

#include "pc/graphics.h"

namespace lantern {
namespace {

// A full-screen flood from a cleared screen with fill pattern state.range(0).
void BM_FloodFillFullScreen(benchmark::State& state) {
    // Each benchmark starts from the graphics state that startedGraphics returns.
    Graphics graphics = startedGraphics();
    graphics.setFillStyle(int(state.range(0)), 1);
    for (auto _ : state) {
        // Clearing is kept out of the timing so that every timed flood starts from the same
        // cleared screen rather than from the previous iteration's fill.
        state.PauseTiming();
        graphics.clearDevice();
        state.ResumeTiming();
        graphics.floodFill(320, 100, 1);
        // Reading row 0 of the screen keeps the flood's result observable, so the fill cannot be
        // optimised away.
        benchmark::DoNotOptimize(graphics.screen().rowWords(0));
    }
}
BENCHMARK(BM_FloodFillFullScreen)->Arg(1)->Arg(7)->Arg(9)->Arg(11)->Unit(benchmark::kMicrosecond);

// A flood through a busier picture: many small boxes to go round.
void BM_FloodFillAroundBoxes(benchmark::State& state) {
    Graphics graphics = startedGraphics();
    graphics.setFillStyle(11, 1);
    for (auto _ : state) {
        state.PauseTiming();
        graphics.clearDevice();
        // The grid holds 16 rows (y = 5, 17, …, 185) of 40 boxes (x = 5, 21, …, 629): 640 boxes,
        // each 8 by 6 pixels.
        for (int y = 5; y < 195; y += 12)
            for (int x = 5; x < 635; x += 16) graphics.rectangle(int16_t(x), int16_t(y), int16_t(x + 8), int16_t(y + 6));
        state.ResumeTiming();
        // The flood starts at the corner, outside every box, so it has to go round all 640 of
        // them.
        graphics.floodFill(0, 0, 1);
    }
}
BENCHMARK(BM_FloodFillAroundBoxes)->Unit(benchmark::kMicrosecond);

void BM_BarFullScreen(benchmark::State& state) {
    Graphics graphics = startedGraphics();
    graphics.setFillStyle(9, 1);
    for (auto _ : state) graphics.bar(0, 0, 639, 199);
}
BENCHMARK(BM_BarFullScreen)->Unit(benchmark::kMicrosecond);

// 1,000 lines fanning across the screen, in one-pixel and in thick style.
void BM_ThousandLines(benchmark::State& state) {
    Graphics graphics = startedGraphics();
    // state.range(0) sets the thickness: 1 for one-pixel lines, 3 for thick ones.
    graphics.setLineStyle(0, 0, int(state.range(0)));
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            graphics.line(int16_t(i % 640), 0, int16_t(639 - (i * 7) % 640), 199);
}
BENCHMARK(BM_ThousandLines)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_BitmapText2000Characters(benchmark::State& state) {
    Graphics graphics = startedGraphics();
    std::string line;
    // The 80 letters A to Z repeat across the line; 25 rows 8 pixels apart make 2000 characters
    // over the 200 rows.
    for (int i = 0; i < 80; ++i) line += char('A' + i % 26);
    for (auto _ : state)
        for (int row = 0; row < 25; ++row) graphics.outTextXY(0, int16_t(row * 8), line);
}
BENCHMARK(BM_BitmapText2000Characters)->Unit(benchmark::kMicrosecond);

void BM_TriplexLineSize5(benchmark::State& state) {
    Graphics graphics = startedGraphics();
    graphics.setTextStyle(1, 0, 5);
    graphics.setTextJustify(1, 1);
    for (auto _ : state) graphics.outTextXY(320, 100, "The Quick Brown Fox Jumps");
}
BENCHMARK(BM_TriplexLineSize5)->Unit(benchmark::kMicrosecond);

void BM_Circles(benchmark::State& state) {
    Graphics graphics = startedGraphics();
    for (auto _ : state)
        for (uint16_t radius = 10; radius <= 300; radius += 10) graphics.circle(320, 100, radius);
}
BENCHMARK(BM_Circles)->Unit(benchmark::kMicrosecond);

void BM_EllipseArcs(benchmark::State& state) {
    Graphics graphics = startedGraphics();
    graphics.setLineStyle(0, 0, int(state.range(0)));
    for (auto _ : state)
        for (uint16_t radius = 10; radius <= 300; radius += 10)
            graphics.ellipse(320, 100, 30, 300, radius, uint16_t(radius / 3));
}
BENCHMARK(BM_EllipseArcs)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// The largest circle there is: mostly off the screen, walked all the same.
void BM_HugeCircle(benchmark::State& state) {
    Graphics graphics = startedGraphics();
    // 65535 is the largest radius a uint16_t holds.
    for (auto _ : state) graphics.circle(320, 100, 65535);
}
BENCHMARK(BM_HugeCircle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lantern
