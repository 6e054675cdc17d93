/*
 * Moves the virtual clock on delays and tone starts, keeps or forwards each tone change, and tells
 * an optional observer of each event.
 */
#include "frontends/headless/virtual_speaker.h"

namespace lantern {

void VirtualSpeaker::changed(ToneChange change) {
    if (!streamed_) changes_.push_back(change);
    else if (sink_) sink_(change);
}

void VirtualSpeaker::delay(uint16_t delay_ms) {
    now_us_ += uint64_t(delay_ms) * 1000;
    if (observer_ != nullptr) observer_->delayed(delay_ms);
}

void VirtualSpeaker::soundRequested(uint16_t frequency_hz) {
    if (observer_ != nullptr) observer_->soundCalled(frequency_hz);
}

void VirtualSpeaker::startTone(uint16_t frequency_hz) {
    frequency_hz_ = frequency_hz;
    changed({now_us_, frequency_hz});
    // The start is stamped at the old time and then costs kToneChange_us, so any later change is
    // stamped after it.
    now_us_ += kToneChange_us;
    if (observer_ != nullptr) observer_->toneStarted(frequency_hz);
}

void VirtualSpeaker::stopTone() {
    frequency_hz_ = 0;
    changed({now_us_, 0});
    if (observer_ != nullptr) observer_->toneStopped();
}

}  // namespace lantern
