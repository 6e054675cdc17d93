// The page-script interpreter on whole scripts: a typical page (goal: under 200 us) and a
// long text block, drawn from memory as the viewer draws a page after clearing the screen.

#include <benchmark/benchmark.h>

#include <string>

#include "page_interpreter/page_script.h"
#include "tests/support/test_platform.h"

namespace lantern {
namespace {

// Lines, rectangles, a circle, a flood, a text block of a few rows and two bigtexts.
std::string typicalPage() {
    std::string lines =
        "mainrect\n"
        "bigtext\nC\n5\n320\n20\nDrawing with lines\n"
        "linestyle\n3\n"
        "draw\n20\n45\n620\n45\n20\n180\n620\n180\n\n"
        "linestyle\n1\n"
        "rectangle\n40\n60\n200\n160\n"
        "rectangle\n60\n80\n180\n140\n"
        "changepattern\n7\nflood\n50\n70\n"
        "line\n40\n60\n200\n160\n"
        "circle\n120\n110\n30\n"
        "text\n240\n60\n600\n160\n"
        "A line is drawn between two points. Give the first point's x and y,\r\n"
        "then the second point's, and the line joins them. Rectangles take two\r\n"
        "corners; a circle takes its centre and its radius.~\n"
        "bigtext\nL\n2\n240\n150\nPress NEXT to go on\n";
    std::string bytes;
    for (char c : lines) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return bytes;
}

std::string longTextBlock() {
    std::string body;
    while (body.size() < 2000) body += "The quick brown fox jumps over the lazy dog. ";
    body.resize(2000);
    return "text\r\n10\r\n10\r\n630\r\n190\r\n" + body + "~\r\n";
}

void drawScript(benchmark::State& run, const std::string& bytes) {
    testing::TestPlatform test;
    test.files.files["page"] = bytes;
    InterpreterState state;
    state.pageFile.name = "page";
    for (auto _ : run) {
        test.graphics.clearDevice();
        runPageScript(test.platform, state);
        benchmark::DoNotOptimize(test.graphics.screen().rowWords(0));
    }
    run.SetBytesProcessed(int64_t(run.iterations()) * int64_t(bytes.size()));
}

void BM_TypicalPage(benchmark::State& run) { drawScript(run, typicalPage()); }
BENCHMARK(BM_TypicalPage)->Unit(benchmark::kMicrosecond);

void BM_TextBlock2000Characters(benchmark::State& run) { drawScript(run, longTextBlock()); }
BENCHMARK(BM_TextBlock2000Characters)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lantern
