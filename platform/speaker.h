#pragma once
// The PC speaker and the clock. Delay blocks for about delay_ms milliseconds (0 returns
// at once). Sound at 18 Hz or less does nothing at all, so a tone already sounding goes on.

#include <cstdint>

namespace lantern {

inline constexpr uint16_t kLowestAudibleHz = 19;

// A tone change takes this much of the program's time: on the period's machine a burst of
// 7100 changes lasts a few tenths of a second, and so it must everywhere to be heard at
// all. Virtual clocks advance by it; real ones wait as much.
inline constexpr uint64_t kToneChange_us = 50;

// From at_us on the speaker sounds frequency_hz; 0 silences it.
struct ToneChange {
    uint64_t at_us;
    uint16_t frequency_hz;
};

class Speaker {
public:
    virtual ~Speaker() = default;

    virtual void delay(uint16_t delay_ms) = 0;

    void sound(uint16_t frequency_hz) {
        soundRequested(frequency_hz);
        if (frequency_hz < kLowestAudibleHz) return;
        startTone(frequency_hz);
    }
    void noSound() { stopTone(); }

protected:
    // Every Sound call, heard or not (for recorders); the tone itself starts in startTone.
    virtual void soundRequested(uint16_t /*frequency_hz*/) {}
    virtual void startTone(uint16_t frequency_hz) = 0;
    virtual void stopTone() = 0;
};

}  // namespace lantern
