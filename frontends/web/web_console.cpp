/*
 * Gives the console model keys from the page. A Ctrl-Break check drains the page's queue first,
 * and a key wait blinks the cursor while sleeping between page events.
 */
#include "frontends/web/web_console.h"

#include "frontends/web/web_host.h"

namespace lantern {

bool WebConsole::ctrlBreakPressedMeanwhile() {
    keyboard_.pumpEvents();
    return keyboard_.ctrlBreakPressed();
}

void WebConsole::awaitKey() {
    const double since_ms = lantern_host_now_ms();
    screen_.announceText();
    for (;;) {
        keyboard_.pumpEvents();
        if (keyboard_.ctrlBreakPressed()) {
            typeCtrlBreak();
            return;
        }
        if (auto code = keyboard_.takeKeyCode()) {
            type(*code);
            return;
        }
        // The wait ends at the next half-period boundary, so the cursor flips on time even when no
        // key arrives.
        const auto waited_ms = int64_t(lantern_host_now_ms() - since_ms);
        screen_.show((waited_ms / kCursorBlinkHalf_ms) % 2 == 0);
        lantern_host_wait_event(int(kCursorBlinkHalf_ms - waited_ms % kCursorBlinkHalf_ms));
    }
}

}  // namespace lantern
