// The window's speed as the reader feels it: from start to the first page on screen, and
// from a key press to the next page on screen. Runs on the desktop when DISPLAY is set
// (e.g. under xvfb-run), otherwise on SDL's offscreen driver.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <algorithm>
#include <string>
#include <vector>

#include "frontends/headless/headless_platform.h"
#include "frontends/sdl/window.h"
#include "host/directory_files.h"
#include "host/file_printer.h"
#include "pc/real_time_pc.h"
#include "platform/halt.h"
#include "viewer/viewer.h"

namespace lantern {
namespace {

using Clock = std::chrono::steady_clock;

// Pages with a frame, big text, a filled circle and a text block, and no delays, so that
// the figures are the window's and not a script's pauses.
std::filesystem::path benchBook() {
    const auto folder = std::filesystem::temp_directory_path() / "lantern_window_bench_book";
    std::filesystem::create_directories(folder);
    for (int page = kFirstPage; page <= classicBook().lastPage; ++page) {
        std::ofstream(folder / std::to_string(page), std::ios::binary)
            << "mainrect\rbigtext\rC\r4\r320\r30\rPage " << page << "\rcircle\r320\r110\r" << 20 + page
            << "\rflood\r320\r110\rtext\r20\r140\r620\r180\rA line of text in the box below the circle.~\r";
    }
    std::ofstream(folder / "help", std::ios::binary) << "mainrect\r";
    std::ofstream(folder / "goto", std::ios::binary) << "mainrect\r";
    return folder;
}

void useOffscreenWithoutDisplay() {
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

// The window as the PC's host, but the reader is this benchmark: it notes the moment the
// program first waits for a key after a page was shown (the page is on screen), and
// answers with Enter until it has given enough keys.
class TimedHost : public Host {
public:
    TimedHost(Window& window, size_t keys) : window_(window), keysToGive_(keys) {}
    std::vector<Clock::time_point> shown;

    uint64_t now_us() override { return window_.now_us(); }
    void waitForInput(uint64_t deadline_us, InputSink& sink) override {
        if (!waiting_) return window_.waitForInput(deadline_us, sink);
        waiting_ = false;
        shown.push_back(Clock::now());
        if (keysToGive_ == 0) throw KeysRanOut{};
        --keysToGive_;
        sink.input(HostInput::keyPress(PcKey::Enter));
    }
    void present(const Frame& frame) override { window_.present(frame); }
    void tone(uint64_t, uint16_t) override {}
    // The program waits for a key: the next wait for input is the reader's.
    void screenSettled() override { waiting_ = true; }

private:
    Window& window_;
    size_t keysToGive_;
    bool waiting_ = false;
};

std::unique_ptr<Window> openWindow() {
    useOffscreenWithoutDisplay();
    std::string error;
    auto window = Window::open("Lantern benchmark", error);
    if (window == nullptr) throw std::runtime_error("no window: " + error);
    return window;
}

// The viewer in a window until it has read the given number of Enter presses; the moments
// at which each screen was shown are in the console.
struct WindowRun {
    WindowRun(std::unique_ptr<Window> opened, size_t keys) : window(std::move(opened)), host(*window, keys) {}

    void run(const std::filesystem::path& book) {
        FilePrinter printer(book / "LPT1");
        DirectoryFiles files(book);
        RealTimePc pc(host, files, printer);
        try {
            startViewer(pc.platform(), classicBook());
        } catch (const KeysRanOut&) {
        }
    }

    std::unique_ptr<Window> window;
    TimedHost host;
};

double seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// From the start (the window opened) to the first page and its menu bar on screen.
void BM_StartToFirstPage(benchmark::State& state) {
    const auto book = benchBook();
    for (auto _ : state) {
        const auto start = Clock::now();
        WindowRun run(openWindow(), 0);
        const auto opened = Clock::now();
        run.run(book);
        state.SetIterationTime(seconds(run.host.shown.at(0) - start));
        state.counters["window_open_ms"] = seconds(opened - start) * 1000;
    }
}
BENCHMARK(BM_StartToFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// From Enter to the next page on screen, paging through the whole book: the mean as the
// time, the slowest page as a counter.
void BM_KeyToNextPage(benchmark::State& state) {
    const auto book = benchBook();
    for (auto _ : state) {
        state.PauseTiming();
        WindowRun run(openWindow(), 72);
        state.ResumeTiming();
        run.run(book);
        const auto& shown = run.host.shown;
        double slowest = 0;
        for (size_t i = 1; i < shown.size(); ++i) slowest = std::max(slowest, seconds(shown[i] - shown[i - 1]));
        state.SetIterationTime(seconds(shown.back() - shown.front()) / double(shown.size() - 1));
        state.counters["slowest_ms"] = slowest * 1000;
    }
}
BENCHMARK(BM_KeyToNextPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace lantern
