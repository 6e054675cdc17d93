/*
 * Feeds the console model keys from the window. awaitKey loops: it pumps window events, draws the
 * screen with a blinking cursor, and stops once a Ctrl-Break or a key code arrives, queuing just
 * that one.
 */
#include "frontends/sdl/window_console.h"

#include <chrono>

namespace lantern {

bool WindowConsole::ctrlBreakPressedMeanwhile() {
    window_.pumpEvents();
    return window_.ctrlBreakPressed();
}

void WindowConsole::awaitKey() {
    const auto since = std::chrono::steady_clock::now();
    for (;;) {
        window_.pumpEvents();
        // Ctrl-Break is tested before any key code, so it wins over keys already waiting.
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
        // Waits only until the next blink edge, so the cursor toggles on time even when no events
        // come.
        window_.waitEvents(int(kCursorBlinkHalf_ms - waited_ms % kCursorBlinkHalf_ms));
    }
}

}  // namespace lantern
