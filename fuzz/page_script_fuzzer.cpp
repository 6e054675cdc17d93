// The bytes become page "0" of an in-memory book and are drawn twice with the same
// interpreter state, as the viewer draws page after page: whatever the first run leaves
// behind (text settings, colour, region, lastColumn) is what the second starts from.
// "delay" costs only virtual time.
//
// The same bytes are drawn once more on a fresh platform whose file hands them out a few
// at a time, so lines, line ends and byte 26 fall across the interpreter's buffer
// refills: the picture must be the one the first run drew.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "page_interpreter/interpreter_state.h"
#include "page_interpreter/page_script.h"
#include "platform/halt.h"
#include "platform/memory_reader.h"
#include "fuzz_platform.h"

namespace {

class TricklingFiles : public lantern::Files {
public:
    explicit TricklingFiles(std::string_view bytes) : bytes_(bytes) {}
    std::unique_ptr<lantern::ByteReader> openForReading(std::string_view, int&) override {
        auto reader = std::make_unique<lantern::MemoryReader>(bytes_);
        reader->setReadSizes({1, 2, 3, 5, 8, 13, 4095, 1});
        return reader;
    }
    int replaceWhole(std::string_view, std::string_view) override { return lantern::pc_error::kAccessDenied; }

private:
    std::string_view bytes_;
};

// A run-time error ends the program; that is an answer, not a fault.
void draw(lantern::Platform& platform, lantern::InterpreterState& state) {
    state.pageFile.name = "0";
    try {
        lantern::runPageScript(platform, state);
    } catch (const lantern::Halt&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    lantern::testing::MemoryFiles files;
    files.files["0"] = std::string(bytes);
    lantern::fuzzing::FuzzPlatform whole(files, 0);
    lantern::InterpreterState state;
    draw(whole.platform, state);

    // The trickled run draws on a screen of its own while the first picture is still up.
    TricklingFiles trickle(bytes);
    lantern::fuzzing::FuzzPlatform trickled(trickle, 1);
    lantern::InterpreterState fresh;
    draw(trickled.platform, fresh);
    if (!(trickled.graphics.screen() == whole.graphics.screen())) {
        std::fputs("the script read a few bytes at a time drew another picture\n", stderr);
        std::abort();
    }
    draw(whole.platform, state);
    return 0;
}
