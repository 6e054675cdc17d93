// Whole pages of the bundled book drawn in-process from memory, each on its own, and the
// viewer's page cycle (clear, page, frame, menu bar, highlight) over the whole book; next
// to the least any drawing of a screen costs, a memset of the frame.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "bench/ratios/ratio_report.h"
#include "page_interpreter/page_script.h"
#include "tests/support/test_platform.h"
#include "viewer/menu_bar.h"
#include "viewer/page_presenter.h"
#include "viewer/viewer_state.h"

namespace lantern::ratios {
namespace {

const std::filesystem::path kBook = std::filesystem::path(LANTERN_SOURCE_DIR) / "book";

std::vector<std::string> pageNames() {
    std::vector<std::string> names;
    for (int page = 0;; ++page) {
        if (!std::filesystem::exists(kBook / std::to_string(page))) break;
        names.push_back(std::to_string(page));
    }
    return names;
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void loadBook(testing::TestPlatform& test) {
    for (const std::string& name : pageNames()) test.files.files[name] = fileBytes(kBook / name);
}

void drawOnePage(benchmark::State& state, const std::string& name) {
    testing::TestPlatform test;
    loadBook(test);
    InterpreterState interpreter;
    interpreter.pageFile.name = name;
    try {
        for (auto _ : state) {
            test.graphics.clearDevice();
            runPageScript(test.platform, interpreter);
            benchmark::ClobberMemory();
        }
    } catch (...) {
        state.SkipWithError("the page ended the program");
    }
}

// Every page of the book as the viewer shows it; the time reported is per page.
void pageCycle(benchmark::State& state) {
    testing::TestPlatform test;
    loadBook(test);
    const std::vector<std::string> names = pageNames();
    Viewer viewer{test.platform};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& name : names) {
            presentPage(viewer, name, MenuBar::Shown);
            highlightMenuItem(viewer);
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count() / double(names.size()));
    }
}

// The frame's own bytes, as the graphics service keeps them.
void memsetFrame(benchmark::State& state) {
    Graphics graphics;
    const size_t bytes = graphics.screen().byteSize();
    std::vector<uint8_t> frame(bytes);
    for (auto _ : state) {
        std::memset(frame.data(), 0, frame.size());
        benchmark::ClobberMemory();
    }
}

const bool registered = [] {
    add("memset_frame", "limit", memsetFrame);
    for (const std::string& name : pageNames()) {
        std::string label = "page_" + std::string(2 - std::min<size_t>(2, name.size()), '0') + name;
        benchmark::RegisterBenchmark((label + "/ours").c_str(),
                                     [name](benchmark::State& s) { drawOnePage(s, name); })
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("viewer_page_cycle_per_page/ours", pageCycle)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    addLimitGroup("page_", "memset_frame/limit", 0);
    addLimitGroup("viewer_page_cycle", "memset_frame/limit", 0);
    return true;
}();

}  // namespace
}  // namespace lantern::ratios
