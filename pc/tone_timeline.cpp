/*
 * Turns queued tone changes into a square wave, sample by sample; each sample's clock time decides
 * which changes have taken effect. The mutex guards the queue between the program's thread and the
 * audio thread.
 */
#include "pc/tone_timeline.h"

namespace lantern {

void ToneTimeline::add(uint64_t at_us, uint16_t frequency_hz) {
    std::lock_guard lock(mutex_);
    changes_.push_back({at_us, frequency_hz});
}

size_t ToneTimeline::pendingChanges() const {
    std::lock_guard lock(mutex_);
    return changes_.size();
}

void ToneTimeline::render(int16_t* samples, size_t count, uint64_t start_us) {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < count; ++i) {
        // At 44100 Hz, sample 441 falls 10000 us after start_us.
        const uint64_t now_us = start_us + uint64_t(i) * 1'000'000 / uint64_t(sampleRate_hz_);
        while (!changes_.empty() && changes_.front().at_us <= now_us) {
            frequency_hz_ = changes_.front().frequency_hz;
            changes_.pop_front();
        }
        if (frequency_hz_ == 0) {
            samples[i] = 0;
            // After silence the phase restarts at 0, so every tone begins with its high half.
            phase_ = 0;
            continue;
        }
        samples[i] = phase_ < 0.5 ? amplitude_ : int16_t(-amplitude_);
        phase_ += double(frequency_hz_) / sampleRate_hz_;
        if (phase_ >= 1) phase_ -= 1;
    }
}

}  // namespace lantern
