#pragma once
// The page's keyboard as PC key codes. The page queues key events as the window names
// keys (PcKey with modifiers, or a typed character); this turns them into codes with the
// same mapping the window uses, one code at a time as the console asks.

#include <cstdint>
#include <deque>
#include <optional>

namespace lantern {

class WebKeyboard {
public:
    // Moves every queued key event of the page into the codes waiting to be read.
    void pumpEvents();
    std::optional<uint8_t> takeKeyCode();
    // Ctrl-Break was pressed: the queued codes are dropped and it stays so, since the
    // program ends at its next console call.
    bool ctrlBreakPressed() const { return ctrlBreak_; }

    // The codes of one event as the page encodes it: bits 0-1 the kind (0 a key, 1 a
    // character); a key has PcKey in bits 2-9, Shift/Ctrl/Alt in bits 10-12 and its letter
    // in bits 13-20; a character has its Unicode code point from bit 2.
    void addEvent(int event);

private:
    std::deque<uint8_t> codes_;
    bool ctrlBreak_ = false;
};

}  // namespace lantern
