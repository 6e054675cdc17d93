#pragma once
// The speaker and clock of the page. Time is real: a delay presents the screen first, so
// drawing shows as it happens, then lets the page run until the program's clock. The
// program keeps its own clock, which a delay moves on exactly, so that many short delays
// add up to their sum and not to the sum of their overshoots. Every tone change takes
// kToneChange_us of that clock, as a change of the speaker took on the period's PC; the
// page plays each change at its time on that clock.

#include <cstdint>

#include "frontends/web/web_keyboard.h"
#include "frontends/web/web_screen.h"
#include "platform/speaker.h"

namespace lantern {

class WebSpeaker : public Speaker {
public:
    WebSpeaker(WebKeyboard& keyboard, WebScreen& screen);

    void delay(uint16_t delay_ms) override;

protected:
    void startTone(uint16_t frequency_hz) override;
    void stopTone() override;

private:
    double realNow_us() const;
    // The program's clock, caught up with real time when the program fell behind it (a
    // key wait, slow drawing) by more than a little.
    double programNow_us();
    // Waits until the program's clock; returns early after a Ctrl-Break, which ends the
    // program at its next console call anyway.
    void waitUntilProgramTime();
    void changeTone(uint16_t frequency_hz);

    WebKeyboard& keyboard_;
    WebScreen& screen_;
    double origin_ms_;
    double program_us_ = 0;
};

}  // namespace lantern
