// The bytes become the bookmark "resume" of a book whose pages are all empty. The reader
// chooses RESUME on the first page (the bookmark's first line by the number rule picks
// the page, whatever it holds) and leaves with Esc, which writes the bookmark back.

#include <cstddef>
#include <cstdint>
#include <string>

#include "frontends/headless/key_script.h"
#include "page_interpreter/number_rule.h"
#include "platform/halt.h"
#include "fuzz_platform.h"
#include "viewer/page_loop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)lantern::parseNumber(bytes);

    static lantern::testing::MemoryFiles* const book = [] {
        auto* files = new lantern::testing::MemoryFiles;
        files->addEmptyBook();
        return files;
    }();
    book->opened.clear();
    book->files["resume"] = bytes;
    lantern::fuzzing::FuzzPlatform test(*book);
    std::string error;
    const auto keys = lantern::parseKeyScript("Right Enter Esc", error);
    for (const lantern::TypedKey& key : *keys) test.console.type(key);

    lantern::Viewer viewer(test.platform);
    try {
        lantern::startUp(viewer);
        for (;;) lantern::showPage(viewer);
    } catch (const lantern::KeysRanOut&) {
    } catch (const lantern::Halt&) {
        // Esc ends the program; a bookmark naming a page the book lacks ends it too.
    }
    return 0;
}
