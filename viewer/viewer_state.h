#pragma once
// The viewer's records: the ViewerState of the whole run, the menu items, the bookmark
// file object, and the Viewer record that carries them, the book's layout, the
// interpreter's state and the platform to every procedure of the viewer.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "page_interpreter/interpreter_state.h"
#include "pc/graphics.h"
#include "platform/platform.h"
#include "viewer/book_layout.h"

namespace lantern {

// The eight items of the menu bar, numbered from the left as menuSelection counts them.
enum class MenuItem : uint8_t {
    Help = 1, Back = 2, Next = 3, Resume = 4, Quit = 5, Goto = 6, SoundOrOrder = 7, Colour = 8,
};

struct ViewerState {
    int16_t currentPage = 0;
    uint8_t menuSelection = uint8_t(MenuItem::Next);
    uint8_t lastKey = 0;
    int16_t paletteColour = 0;
    int16_t graphicsDriver = kDriverCga;
    int16_t graphicsMode = kModeCgaHi;
    std::string pageName;
};

struct Bookmark {
    std::string name;  // given at start-up; nothing is opened until RESUME or the exit
};

struct Viewer {
    explicit Viewer(Platform& services, BookLayout book = classicBook())
        : platform(services), layout(std::move(book)) {}

    Platform& platform;
    BookLayout layout;
    ViewerState state;
    InterpreterState interpreter;
    Bookmark bookmark;
};

inline bool isMenuItem(const ViewerState& state, MenuItem item) {
    return state.menuSelection == uint8_t(item);
}

// Only "a" ... "z" change; every other code, scan codes included, stays as it is.
inline uint8_t upperCased(uint8_t code) {
    return (code >= 'a' && code <= 'z') ? uint8_t(code - 'a' + 'A') : code;
}

}  // namespace lantern
