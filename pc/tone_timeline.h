#pragma once
// The speaker's tone changes on the program's clock, turned into a square wave by the audio
// thread. The program adds changes as it makes them; the audio thread renders spans of the
// same clock a little later, so every change lands at its own moment in the sound, however
// close together the program made them. Any frontend with a sound device can use it: the
// timeline is plain arithmetic.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/speaker.h"

namespace lantern {

class ToneTimeline {
public:
    ToneTimeline(int sampleRate_hz, int16_t amplitude) : sampleRate_hz_(sampleRate_hz), amplitude_(amplitude) {}

    // From the program's thread: from at_us on the speaker sounds frequency_hz (0: silent).
    // Changes come in order of time.
    void add(uint64_t at_us, uint16_t frequency_hz);

    // From the audio thread: fills count samples of the clock span that starts at start_us.
    // Changes older than start_us take effect at its first sample.
    void render(int16_t* samples, size_t count, uint64_t start_us);

    size_t pendingChanges() const;

private:
    const int sampleRate_hz_;
    const int16_t amplitude_;
    mutable std::mutex mutex_;
    std::deque<ToneChange> changes_;
    uint16_t frequency_hz_ = 0;  // sounding now, as far as the audio thread has got
    double phase_ = 0;           // 0 ... 1 through one period of the square wave
};

}  // namespace lantern
