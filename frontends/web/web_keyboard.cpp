/*
 * Turns the page's queued events into PC key codes. pumpEvents drains the page's queue, addEvent
 * decodes each event, and takeKeyCode hands the codes out oldest first.
 */
#include "frontends/web/web_keyboard.h"

#include "pc/pc_keys.h"
#include "frontends/web/web_host.h"

namespace lantern {

void WebKeyboard::addEvent(int event) {
    const int kind = event & 3;
    if (kind == 1) {
        // A character with no code page 437 code is dropped.
        if (auto code = cp437FromUnicode(char32_t(event >> 2))) codes_.push_back(*code);
        return;
    }
    const auto key = PcKey((event >> 2) & 0xFF);
    const KeyModifiers modifiers{(event >> 10 & 1) != 0, (event >> 11 & 1) != 0, (event >> 12 & 1) != 0};
    const auto letter = char((event >> 13) & 0xFF);
    const KeyPressCodes press = codesForKeyPress(key, modifiers, letter);
    if (press.ctrlBreak) ctrlBreak_ = true;
    // Once Ctrl-Break is seen, each later key is discarded along with the queue, since nothing
    // here ever clears the flag.
    if (ctrlBreak_) {
        codes_.clear();
        return;
    }
    codes_.insert(codes_.end(), press.codes.begin(), press.codes.end());
}

void WebKeyboard::pumpEvents() {
    // Events are taken until the page answers -1 for an empty queue.
    for (int event = lantern_host_take_event(); event >= 0; event = lantern_host_take_event()) addEvent(event);
    if (lantern_host_take_ctrl_break() != 0) {
        ctrlBreak_ = true;
        codes_.clear();
    }
}

std::optional<uint8_t> WebKeyboard::takeKeyCode() {
    if (codes_.empty()) return std::nullopt;
    const uint8_t code = codes_.front();
    codes_.pop_front();
    return code;
}


}  // namespace lantern
