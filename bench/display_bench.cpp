// What showing a screen costs a frontend: the frame made from the graphics or the text
// screen, and turned into 32-bit pixels for the window or a canvas. Set these beside
// BM_TypicalPage (drawing a page) from the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "pc/display.h"

namespace lantern {
namespace {

Graphics pictureOnScreen() {
    Graphics graphics = startedGraphics();
    graphics.circle(320, 100, 90);
    graphics.floodFill(320, 100, 1);
    return graphics;
}

void BM_ComposeGraphicsFrame(benchmark::State& state) {
    const Graphics graphics = pictureOnScreen();
    const TextScreen text;
    Frame frame;
    for (auto _ : state) {
        composeFrame(graphics, text, false, frame);
        benchmark::DoNotOptimize(frame.pixels.rowWords(0));
    }
}
BENCHMARK(BM_ComposeGraphicsFrame)->Unit(benchmark::kMicrosecond);

void BM_ComposeTextFrame(benchmark::State& state) {
    Graphics graphics = pictureOnScreen();
    graphics.restoreCrtMode();
    TextScreen text;
    for (int row = 0; row < 24; ++row) {
        text.write("The quick brown fox jumps over the lazy dog. 0123456789 !\"#$%&'()*+,-./:;<=>?@");
        text.newLine();
    }
    Frame frame;
    for (auto _ : state) {
        composeFrame(graphics, text, true, frame);
        benchmark::DoNotOptimize(frame.pixels.rowWords(0));
    }
}
BENCHMARK(BM_ComposeTextFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameToArgb(benchmark::State& state) {
    const Graphics graphics = pictureOnScreen();
    const Frame frame = composeFrame(graphics, TextScreen(), false);
    std::vector<uint32_t> argb(size_t(kScreenWidth) * kScreenHeight);
    for (auto _ : state) {
        frameToArgb(frame, argb.data());
        benchmark::DoNotOptimize(argb.data());
    }
}
BENCHMARK(BM_FrameToArgb)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lantern
