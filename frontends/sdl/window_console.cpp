#include "frontends/sdl/window_console.h"

#include <chrono>

namespace lantern {

void WindowConsole::passOnCtrlBreak() {
    window_.pumpEvents();
    if (window_.ctrlBreakPressed() && keysLeft() == 0) typeCtrlBreak();
}

void WindowConsole::awaitKey() {
    const auto since = std::chrono::steady_clock::now();
    for (;;) {
        window_.pumpEvents();
        if (window_.ctrlBreakPressed()) {
            typeCtrlBreak();
            return;
        }
        const auto waited_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - since).count();
        screen_.show((waited_ms / kCursorBlinkHalf_ms) % 2 == 0);
        if (auto code = window_.takeKeyCode()) {
            type(*code);
            return;
        }
        window_.waitEvents(int(kCursorBlinkHalf_ms - waited_ms % kCursorBlinkHalf_ms));
    }
}

void WindowConsole::clrScr() {
    passOnCtrlBreak();
    ConsoleModel::clrScr();
}

void WindowConsole::write(std::string_view text) {
    passOnCtrlBreak();
    ConsoleModel::write(text);
}

void WindowConsole::writeLine(std::string_view text) {
    passOnCtrlBreak();
    ConsoleModel::writeLine(text);
}

}  // namespace lantern
