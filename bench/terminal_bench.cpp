// Bytes on the wire in the terminal: the bundled book read from its first page to its last
// (Down at every page) and drawn by each picture mode at 80x24 and 200x60 cells, as the
// terminal host draws it (the picture above one status line). The counters are the point;
// the time is what one tour of the book costs to encode.
//
//   build/bench/lantern_bench --benchmark_filter=Terminal
//
// first_bytes: the first page; turn_bytes: a page turn on average; turn_max_bytes: the
// dearest turn; tour_bytes: the whole book, first page included.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/headless_platform.h"
#include "frontends/terminal/terminal_picture.h"
#include "host/directory_files.h"
#include "pc/display.h"
#include "pc/text_mirror.h"
#include "platform/halt.h"
#include "viewer/viewer.h"

namespace lantern {
namespace {

// A cell's pixels when the terminal says (kitty, sixel terminals do); 10x20 at 200x60 is
// a 2000x1200 window.
PictureArea areaOf(int columns, int rows) { return {0, 0, columns, rows - 1, 10, 20}; }

// Follows what the terminal host follows, and at every key wait hands the screen to a writer.
class TourWatcher : public ConsoleObserver, public DisplayListener {
public:
    TourWatcher(HeadlessPlatform& pc, PictureWriter& writer, PictureArea area, uint8_t scanCode, size_t mostWaits)
        : pc_(pc), writer_(writer), area_(area), scanCode_(scanCode), mostWaits_(mostWaits) {}

    void waitingForKey() override {
        const bool graphicsMode = pc_.graphics.inGraphicsMode();
        const Frame frame = composeFrame(pc_.graphics, pc_.console.textScreen(), false);
        const ScreenContent content{frame, graphicsMode, &pc_.console.textScreen(), &words_.pieces()};
        sent.push_back(writer_.update(content, area_).size());
        // Down on the last page draws nothing new, twice in a row: the end of the book.
        const size_t count = sent.size();
        if (count >= mostWaits_ || (count >= 3 && sent[count - 1] == 0 && sent[count - 2] == 0)) throw Enough{};
        pc_.console.type(TypedKey{0});
        pc_.console.type(TypedKey{scanCode_});
    }
    void paletteChanged(int, int) override {}
    void modeChanged(bool) override { words_.clear(); }
    void screenCleared() override { words_.clear(); }
    void textDrawn(int16_t x, int16_t y, std::string_view text) override {
        if (text.find_first_not_of(' ') == std::string_view::npos) return;
        const ScreenRect box = pc_.graphics.textBox(x, y, text);
        words_.add(int16_t(box.left), int16_t(box.top), box.width(), text, box.height());
    }

    std::vector<size_t> sent;  // bytes at each key wait
    struct Enough {};

private:
    HeadlessPlatform& pc_;
    PictureWriter& writer_;
    PictureArea area_;
    uint8_t scanCode_;
    size_t mostWaits_;
    TextMirror words_;
};

constexpr uint8_t kDownScanCode = 80, kRightScanCode = 77;

// The bytes sent at each screen of the bundled book, the key with scanCode pressed at each
// (Down: from page 0 to the last; Right: along the menu bar).
std::vector<size_t> tourOfTheBook(PictureMode mode, PictureArea area, uint8_t scanCode, size_t mostWaits) {
    DirectoryFiles files(LANTERN_SOURCE_DIR "/book");
    HeadlessPlatform pc(files);
    const std::unique_ptr<PictureWriter> writer = makePictureWriter(mode);
    TourWatcher watcher(pc, *writer, area, scanCode, mostWaits);
    pc.console.setObserver(&watcher);
    pc.graphics.setDisplayListener(&watcher);
    try {
        startViewer(pc.platform, classicBook());
    } catch (const TourWatcher::Enough&) {
    } catch (const Halt&) {
    } catch (const KeysRanOut&) {
    }
    std::vector<size_t> sent = watcher.sent;
    while (sent.size() > 1 && sent.back() == 0) sent.pop_back();  // the waits on the last page
    return sent;
}

void everyModeAndSize(benchmark::internal::Benchmark* bench) {
    for (PictureMode mode :
         {PictureMode::Kitty, PictureMode::Iterm, PictureMode::Sixel, PictureMode::Text, PictureMode::Braille}) {
        bench->Args({int(mode), 80, 24});
        bench->Args({int(mode), 200, 60});
    }
}

void BM_TerminalTour(benchmark::State& state) {
    const auto mode = PictureMode(state.range(0));
    const PictureArea area = areaOf(int(state.range(1)), int(state.range(2)));
    std::vector<size_t> sent;
    for (auto _ : state) sent = tourOfTheBook(mode, area, kDownScanCode, 100);
    if (sent.empty()) {
        state.SkipWithError("the book drew nothing");
        return;
    }
    size_t tour = 0, dearest = 0;
    for (size_t bytes : sent) tour += bytes;
    for (size_t at = 1; at < sent.size(); ++at) dearest = std::max(dearest, sent[at]);
    state.SetLabel(std::string(nameOf(mode)) + " " + std::to_string(state.range(1)) + "x" +
                   std::to_string(state.range(2)) + ", " + std::to_string(sent.size()) + " screens");
    state.counters["first_bytes"] = double(sent.front());
    state.counters["turn_bytes"] = sent.size() > 1 ? double(tour - sent.front()) / double(sent.size() - 1) : 0;
    state.counters["turn_max_bytes"] = double(dearest);
    state.counters["tour_bytes"] = double(tour);
}
BENCHMARK(BM_TerminalTour)
    ->Apply([](benchmark::internal::Benchmark* bench) {
        for (PictureMode mode :
             {PictureMode::Kitty, PictureMode::Iterm, PictureMode::Sixel, PictureMode::Text, PictureMode::Braille}) {
            bench->Args({int(mode), 80, 24});
            bench->Args({int(mode), 200, 60});
        }
    })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A move along the menu bar on page 0 (the highlight moves, nothing else): menu_bytes is
// the mean of seven moves.
void BM_TerminalMenuMove(benchmark::State& state) {
    const auto mode = PictureMode(state.range(0));
    std::vector<size_t> sent;
    for (auto _ : state)
        sent = tourOfTheBook(mode, areaOf(int(state.range(1)), int(state.range(2))), kRightScanCode, 8);
    size_t moves = 0;
    for (size_t at = 1; at < sent.size(); ++at) moves += sent[at];
    state.SetLabel(std::string(nameOf(mode)) + " " + std::to_string(state.range(1)) + "x" +
                   std::to_string(state.range(2)));
    state.counters["menu_bytes"] = sent.size() > 1 ? double(moves) / double(sent.size() - 1) : 0;
}
BENCHMARK(BM_TerminalMenuMove)->Apply(everyModeAndSize)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lantern
