#include "frontends/sdl/window_speaker.h"

#include <thread>

namespace lantern {
namespace {

// The program's clock may trail real time by this much before it is caught up. The sound
// trails the clock by more (SpeakerAudio's latency), so tone changes are never late.
constexpr uint64_t kCatchUpSlack_us = 15'000;
// Tone changes run ahead of real time by up to this much before the program waits.
constexpr uint64_t kToneLead_us = 2'000;

}  // namespace

uint64_t WindowSpeaker::realNow_us() const {
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(ProgramClock::now() - origin_).count());
}

uint64_t WindowSpeaker::programNow_us() {
    const uint64_t real_us = realNow_us();
    if (real_us > program_us_ + kCatchUpSlack_us) program_us_ = real_us - kCatchUpSlack_us;
    return program_us_;
}

void WindowSpeaker::waitUntilProgramTime() {
    for (;;) {
        if (window_.ctrlBreakPressed()) return;
        const uint64_t real_us = realNow_us();
        if (real_us >= program_us_) return;
        const uint64_t left_us = program_us_ - real_us;
        if (left_us >= 2'000) {
            window_.waitEvents(int(left_us / 1000) - 1);
        } else {
            window_.pumpEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(left_us));
        }
    }
}

void WindowSpeaker::delay(uint16_t delay_ms) {
    screen_.show(false);
    window_.pumpEvents();
    program_us_ = programNow_us() + uint64_t(delay_ms) * 1000;
    waitUntilProgramTime();
}

void WindowSpeaker::changeTone(uint16_t frequency_hz) {
    const uint64_t at_us = programNow_us();
    if (audio_ != nullptr) audio_->add(at_us, frequency_hz);
    program_us_ = at_us + kToneChange_us;
    if (program_us_ > realNow_us() + kToneLead_us) waitUntilProgramTime();
}

void WindowSpeaker::startTone(uint16_t frequency_hz) { changeTone(frequency_hz); }

void WindowSpeaker::stopTone() {
    const uint64_t at_us = programNow_us();
    if (audio_ != nullptr) audio_->add(at_us, 0);
}

}  // namespace lantern
