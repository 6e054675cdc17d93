#pragma once
// The speaker and clock without hardware: time is virtual and moves only when the program
// waits (delay) or changes the tone. Every tone change is kept, so the sound of a whole
// run can be written out afterwards, unless they are handed on as they happen instead.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/speaker.h"

namespace lantern {

class SpeakerObserver {
public:
    virtual ~SpeakerObserver() = default;
    virtual void delayed(uint16_t /*delay_ms*/) {}
    // Every Sound call, also those at 18 Hz or less that leave the speaker as it was.
    virtual void soundCalled(uint16_t /*frequency_hz*/) {}
    virtual void toneStarted(uint16_t /*frequency_hz*/) {}
    virtual void toneStopped() {}
};

class VirtualSpeaker : public Speaker {
public:
    void delay(uint16_t delay_ms) override;

    uint64_t now_us() const { return now_us_; }
    uint16_t currentFrequency_hz() const { return frequency_hz_; }
    const std::vector<ToneChange>& toneChanges() const { return changes_; }
    void setObserver(SpeakerObserver* observer) { observer_ = observer; }
    // From now on each tone change goes to sink (none: dropped) and is not kept.
    void streamToneChanges(std::function<void(const ToneChange&)> sink) {
        streamed_ = true;
        sink_ = std::move(sink);
    }

protected:
    void soundRequested(uint16_t frequency_hz) override;
    void startTone(uint16_t frequency_hz) override;
    void stopTone() override;

private:
    uint64_t now_us_ = 0;
    uint16_t frequency_hz_ = 0;
    std::vector<ToneChange> changes_;
    bool streamed_ = false;
    std::function<void(const ToneChange&)> sink_;
    void changed(ToneChange change);
    SpeakerObserver* observer_ = nullptr;
};

}  // namespace lantern
