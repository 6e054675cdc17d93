// Diagnostics of the largest bundled page: the check alone, and the whole way a change
// takes in `lantern lsp` (the framed didChange read, its JSON parsed, the page checked, the
// publishDiagnostics made, written as JSON and framed), without the pipe's system calls.
// The page is opened in the bundled book's folder, so each change also finds the book's
// findings again (its book file read, its folder listed), as in an author's editor.
// The goal: a few milliseconds from a change to its diagnostics.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "authoring/check.h"
#include "frontends/headless/headless_platform.h"
#include "language_server/language_server.h"
#include "language_server/message_reader.h"
#include "language_server/page_text.h"

namespace lantern {
namespace {

// The bundled page with the most bytes.
std::string largestBundledPage() {
    std::filesystem::path largest;
    uintmax_t largestSize = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(LANTERN_SOURCE_DIR) / "book")) {
        if (entry.is_regular_file() && entry.file_size() > largestSize) {
            largestSize = entry.file_size();
            largest = entry.path();
        }
    }
    std::ifstream in(largest, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string framed(const nlohmann::json& message) {
    const std::string content = message.dump();
    return "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n" + content;
}

void BM_CheckLargestPage(benchmark::State& run) {
    const std::string page = largestBundledPage();
    HeadlessPlatform offline;
    for (auto _ : run) benchmark::DoNotOptimize(checkScript(offline.platform, "page", page, true));
    run.SetBytesProcessed(int64_t(run.iterations() * page.size()));
}
BENCHMARK(BM_CheckLargestPage)->Unit(benchmark::kMicrosecond);

void BM_ChangeToPublishedDiagnostics(benchmark::State& run) {
    const std::string page = utf8FromPageBytes(largestBundledPage());
    const std::string uri = "file://" + (std::filesystem::path(LANTERN_SOURCE_DIR) / "book" / "40").string();
    std::string written;
    LanguageServer server([&written](const nlohmann::json& message) {
        const std::string content = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        written = "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n" + content;
    });
    MessageReader reader;
    std::string content;
    const auto deliver = [&](const std::string& frame) {
        reader.feed(frame);
        while (reader.next(content) == MessageReader::Status::Message) server.receive(content, 0);
    };
    deliver(framed(
        {{"jsonrpc", "2.0"},
         {"id", 1},
         {"method", "initialize"},
         {"params", {{"capabilities", nlohmann::json::object()}, {"initializationOptions", {{"debounceMs", 0}}}}}}));
    deliver(
        framed({{"jsonrpc", "2.0"},
                {"method", "textDocument/didOpen"},
                {"params",
                 {{"textDocument", {{"uri", uri}, {"languageId", "lantern-page"}, {"version", 1}, {"text", page}}}}}}));
    server.checkDue(0);
    int version = 1;
    for (auto _ : run) {
        run.PauseTiming();
        // The frame an editor sends: made outside the measurement, as the editor makes it.
        const std::string change = framed({{"jsonrpc", "2.0"},
                                           {"method", "textDocument/didChange"},
                                           {"params",
                                            {{"textDocument", {{"uri", uri}, {"version", ++version}}},
                                             {"contentChanges", nlohmann::json::array({{{"text", page}}})}}}});
        run.ResumeTiming();
        deliver(change);
        server.checkDue(0);
        benchmark::DoNotOptimize(written.data());
    }
}
BENCHMARK(BM_ChangeToPublishedDiagnostics)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lantern
