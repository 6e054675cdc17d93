#pragma once
// The speaker and clock of the window. Time is real: a delay waits (pumping the window's
// events, so keys typed meanwhile are queued) and presents the screen first, so drawing
// shows as it happens. The program keeps its own clock, which a delay moves on exactly,
// so that many short delays add up to their sum and not to the sum of their overshoots.
// Every tone change takes kToneChange_us of that clock, as a change of the speaker took on
// the period's PC; the program waits as much as its clock runs ahead of real time.

#include <cstdint>

#include "frontends/sdl/speaker_audio.h"
#include "frontends/sdl/window.h"
#include "frontends/sdl/window_screen.h"
#include "platform/speaker.h"

namespace lantern {

class WindowSpeaker : public Speaker {
public:
    // audio may be null: the speaker is then silent and everything else the same.
    WindowSpeaker(Window& window, WindowScreen& screen, SpeakerAudio* audio, ProgramClock::time_point origin)
        : window_(window), screen_(screen), audio_(audio), origin_(origin) {}

    void delay(uint16_t delay_ms) override;

protected:
    void startTone(uint16_t frequency_hz) override;
    void stopTone() override;

private:
    uint64_t realNow_us() const;
    // The program's clock, caught up with real time when the program fell behind it (a
    // key wait, slow drawing) by more than a little.
    uint64_t programNow_us();
    // Waits in real time until the program's clock; returns early after a Ctrl-Break,
    // which ends the program at its next console call anyway.
    void waitUntilProgramTime();
    void changeTone(uint16_t frequency_hz);

    Window& window_;
    WindowScreen& screen_;
    SpeakerAudio* audio_;
    ProgramClock::time_point origin_;
    uint64_t program_us_ = 0;
};

}  // namespace lantern
