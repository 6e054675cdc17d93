// The whole viewer driven by keys: each byte is one key typed ahead on a small book of
// tiny pages, and the viewer runs until it ends or the keys run out. Whatever the keys,
// it must never crash, the bookmark is absent or one whole line naming a page of the
// book, every printed line is printable text, and the palette colour stays 0 ... 15.
//
// Bytes as keys: 32 ... 126 that character; 13 Enter, 27 Esc, 8 Backspace, other bytes
// below 32 their control code; 0x80 ... 0x93 the keys without a character (arrows, Home,
// End, PgUp, PgDn, Ins, Del, F1 ... F10); 0x94 ... 0x9D Shift+F1 ... F10; 0xFF Ctrl-Break;
// any other byte its own code.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/halt.h"
#include "fuzz_platform.h"
#include "viewer/page_loop.h"

namespace {

constexpr uint8_t kKeysWithoutCharacter[] = {
    72, 80, 75, 77, 71, 79, 73, 81, 82, 83,  // Up Down Left Right Home End PgUp PgDn Ins Del
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68,  // F1 ... F10
};
constexpr uint8_t kFirstNamedKey = 0x80;
constexpr uint8_t kFirstShiftF = 0x94;
constexpr uint8_t kShiftF1ScanCode = 84;
constexpr uint8_t kCtrlBreak = 0xFF;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "viewer fuzzer: %s\n", what);
    std::abort();
}

void typeKey(lantern::HeadlessConsole& console, uint8_t byte) {
    if (byte == kCtrlBreak) {
        console.typeCtrlBreak();
    } else if (byte >= kFirstNamedKey && byte < kFirstNamedKey + sizeof kKeysWithoutCharacter) {
        console.type(0);
        console.type(kKeysWithoutCharacter[byte - kFirstNamedKey]);
    } else if (byte >= kFirstShiftF && byte < kFirstShiftF + 10) {
        console.type(0);
        console.type(uint8_t(kShiftF1ScanCode + byte - kFirstShiftF));
    } else {
        console.type(byte);
    }
}

// Lit pixels in the colour of palette entry 0, checked at every change.
class PaletteWatch : public lantern::DisplayListener {
public:
    explicit PaletteWatch(const lantern::Graphics& graphics) : graphics_(graphics) {}
    void paletteChanged(int, int) override {
        if (graphics_.displayColour() < 0 || graphics_.displayColour() > 15) fault("palette colour outside 0 ... 15");
    }
    void modeChanged(bool) override {}

private:
    const lantern::Graphics& graphics_;
};

// A book whose pages are tiny but not empty, so every page turn draws something.
struct SmallBook : lantern::testing::TestPlatform {
    SmallBook() {
        for (int page = 0; page <= 72; ++page)
            addScript(std::to_string(page), "line\n0\n" + std::to_string(page) + "\n639\n" + std::to_string(page) + "\n");
        addScript("help", "mainrect\n");
        addScript("goto", "mainrect\n");
    }
};

bool isPageLine(const std::string& bookmark) {
    if (bookmark.size() < 3 || bookmark.size() > 4 || !bookmark.ends_with("\r\n")) return false;
    int page = 0;
    for (size_t i = 0; i + 2 < bookmark.size(); ++i) {
        if (bookmark[i] < '0' || bookmark[i] > '9') return false;
        page = page * 10 + (bookmark[i] - '0');
    }
    return page <= 72;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SmallBook* const book = new SmallBook;  // the scripts, made once
    book->files.files.erase("resume");
    book->files.opened.clear();
    lantern::fuzzing::FuzzPlatform test(book->files);
    PaletteWatch palette(test.graphics);
    test.graphics.setDisplayListener(&palette);
    for (size_t i = 0; i < size; ++i) typeKey(test.console, data[i]);

    lantern::Viewer viewer(test.platform);
    try {
        lantern::startUp(viewer);
        for (;;) lantern::showPage(viewer);
    } catch (const lantern::KeysRanOut&) {
    } catch (const lantern::Halt&) {
        // QUIT, Esc, Ctrl-Break or a run-time error: the program's own ends.
    }

    if (const auto bookmark = book->files.files.find("resume"); bookmark != book->files.files.end()) {
        if (!isPageLine(bookmark->second)) fault("the bookmark is not one whole line naming a page");
    }
    for (const std::string& line : test.printer.lines) {
        if (line.size() > 89) fault("a printed line longer than the widest answer");  // "  phone: " + 80
        for (char c : line) {
            if (uint8_t(c) < 32 || uint8_t(c) == 127) fault("a control code reached the printer");
        }
    }
    if (test.graphics.displayColour() < 0 || test.graphics.displayColour() > 15) fault("palette outside 0 ... 15");
    return 0;
}
