#pragma once
// The PC in real time, as the window, the browser and a terminal run it: the emulated
// graphics card, console and speaker over a Host (pc/host.h) that gives the time, the
// reader's input, and shows frames and plays tones.
//
// - Keys: the host's input goes into the console's one key queue as PC key codes; a
//   Ctrl-Break (or a close) empties the queue and ends the program at its next read or
//   write. Input is taken while the program waits for a key, during every delay and tone
//   wait, and before every console write.
// - The console's wait presents the screen, with the text screen's cursor blinking.
// - The program's clock: a delay moves it on exactly, so that many short delays add up
//   to their sum and not to the sum of their overshoots; it is caught up with real time
//   when the program fell behind it (a key wait, slow drawing) by more than a little. A
//   delay presents the screen first, so drawing shows as it happens, and keeps taking
//   input; a Ctrl-Break ends it early.
// - The speaker: every tone change takes kToneChange_us of that clock, as a change took
//   on the period's PC; the host plays each change at its time on the clock, and the
//   program waits as much as its clock runs ahead of real time.
// - The printer: while its device keeps the program waiting (a print command that has not
//   read the form or not ended), the screen is presented and input taken as in a delay,
//   so the window keeps drawing, and a Ctrl-Break or a close ends the program at once.

#include <cstdint>
#include <memory>

#include "pc/console_model.h"
#include "pc/display.h"
#include "pc/graphics.h"
#include "pc/host.h"
#include "pc/random.h"
#include "platform/platform.h"

namespace lantern {

inline constexpr uint64_t kCursorBlinkHalf_ms = 267;  // the text cursor is on, then off, this long
// The program's clock may trail real time by this much before it is caught up. A host
// plays tones at least this much behind the clock, so they are never late.
inline constexpr uint64_t kCatchUpSlack_us = 15'000;
// Tone changes run ahead of real time by up to this much before the program waits.
inline constexpr uint64_t kToneLead_us = 2'000;
// A delay this long is a pause to read the screen (a message before the end).
inline constexpr uint16_t kReadingPause_ms = 500;

class RealTimePc {
public:
    // The files and the printer are the book's, and outlive the PC.
    RealTimePc(Host& host, Files& files, Printer& printer);
    ~RealTimePc();
    RealTimePc(const RealTimePc&) = delete;
    RealTimePc& operator=(const RealTimePc&) = delete;

    Platform& platform() { return platform_; }
    Graphics& graphics() { return graphics_; }
    const ConsoleModel& console() const;

    // Presents the screen as the program left it; the text screen's cursor when asked.
    void present(bool cursorVisible = false);
    // Moves every input the host has into the key queue, without waiting.
    void takeInput();

private:
    class WaitingConsole;
    class ClockedSpeaker;
    class KeyInput;
    class PrinterMeanwhile;

    Host& host_;
    Printer& printer_;
    Graphics graphics_;
    std::unique_ptr<WaitingConsole> console_;
    std::unique_ptr<KeyInput> input_;
    std::unique_ptr<ClockedSpeaker> speaker_;
    std::unique_ptr<PrinterMeanwhile> printerWait_;
    RandomSource random_;
    Platform platform_;
    Frame frame_;
};

}  // namespace lantern
