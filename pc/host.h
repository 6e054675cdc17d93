#pragma once
// What a frontend writes to run the PC in real time: its host. The window, the browser
// and a terminal each implement these few primitives and nothing more; the key queue, the
// console's wait with its blinking cursor, the program's clock with its delays and tone
// timing, and Ctrl-Break are RealTimePc's (pc/real_time_pc.h), the same for every host.

#include <cstdint>
#include <string>

#include "pc/display.h"
#include "pc/pc_keys.h"

namespace lantern {

// One thing the reader did, as the host names it.
struct HostInput {
    enum class Kind : uint8_t {
        KeyPress,      // a key that the text input does not bring: key, modifiers, letter
        Text,          // characters typed, as UTF-8 (any keyboard layout)
        CtrlBreak,     // Ctrl+Break, Ctrl+Pause, or whatever the host offers for it
        Close,         // the reader closed the window or the page: Ctrl-Break too
        PointerMove,   // the mouse moved to (x, y) of the screen, or off it (-1, -1)
        PointerPress,  // the main mouse button went down at (x, y) of the screen
    };
    Kind kind = Kind::KeyPress;
    PcKey key = PcKey::Other;
    KeyModifiers modifiers;
    char letter = 0;  // 'a' ... 'z' for PcKey::Letter
    std::string text;
    // The place on the 640x200 screen of a pointer input; -1 off the screen. The program
    // reads no mouse: only the tools around a page (the preview) use it.
    int x = -1;
    int y = -1;

    static HostInput keyPress(PcKey key, KeyModifiers modifiers = {}, char letter = 0) {
        return {Kind::KeyPress, key, modifiers, letter, {}, -1, -1};
    }
    static HostInput typed(std::string utf8) { return {Kind::Text, PcKey::Other, {}, 0, std::move(utf8), -1, -1}; }
    static HostInput ctrlBreak() { return {Kind::CtrlBreak, PcKey::Other, {}, 0, {}, -1, -1}; }
    static HostInput close() { return {Kind::Close, PcKey::Other, {}, 0, {}, -1, -1}; }
    static HostInput pointer(Kind kind, int x, int y) { return {kind, PcKey::Other, {}, 0, {}, x, y}; }
};

// What one input gives the program: key codes in order, or Ctrl-Break.
KeyPressCodes codesForInput(const HostInput& input);

// Where a host hands the input it has.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void input(const HostInput& input) = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // Microseconds on the host's steady clock, from an origin of its choosing.
    virtual uint64_t now_us() = 0;
    // Hands every input that has come to sink, in order; when there is none, first waits
    // until some comes or until deadline_us on now_us's clock, whichever is sooner. A
    // deadline already past only hands over what is there. May return early.
    virtual void waitForInput(uint64_t deadline_us, InputSink& sink) = 0;
    // Lets time pass until deadline_us (a delay, a tone), handing over the input that came
    // as waitForInput does; a host need not wake early for input here. By default it is
    // waitForInput.
    virtual void waitUntil(uint64_t deadline_us, InputSink& sink) { waitForInput(deadline_us, sink); }
    // Shows a frame of the display. The same frame again should cost next to nothing.
    virtual void present(const Frame& frame) = 0;
    // From at_us on now_us's clock the speaker sounds frequency_hz; 0 silences it.
    virtual void tone(uint64_t at_us, uint16_t frequency_hz) = 0;
    // The program waits for a key, or pauses long enough to be read: a moment to tell
    // the reader's assistive technology what the screen now says.
    virtual void screenSettled() {}
};

}  // namespace lantern
