#include "frontends/web/web_speaker.h"

#include "frontends/web/web_host.h"

namespace lantern {
namespace {

// The program's clock may trail real time by this much before it is caught up; the page
// plays tones this much behind the clock, so they are never late.
constexpr double kCatchUpSlack_us = 15'000;
// Tone changes run ahead of real time by up to this much before the program waits.
constexpr double kToneLead_us = 2'000;
constexpr uint16_t kReadingPause_ms = 500;

}  // namespace

WebSpeaker::WebSpeaker(WebKeyboard& keyboard, WebScreen& screen)
    : keyboard_(keyboard), screen_(screen), origin_ms_(lantern_host_now_ms()) {}

double WebSpeaker::realNow_us() const { return (lantern_host_now_ms() - origin_ms_) * 1000.0; }

double WebSpeaker::programNow_us() {
    const double real_us = realNow_us();
    if (real_us > program_us_ + kCatchUpSlack_us) program_us_ = real_us - kCatchUpSlack_us;
    return program_us_;
}

void WebSpeaker::waitUntilProgramTime() {
    for (;;) {
        keyboard_.pumpEvents();
        if (keyboard_.ctrlBreakPressed()) return;
        const double left_us = program_us_ - realNow_us();
        if (left_us <= 0) return;
        lantern_host_sleep(left_us / 1000.0);
    }
}

void WebSpeaker::delay(uint16_t delay_ms) {
    screen_.show(false);
    // A pause long enough to read (a message before the end) is a page of its own.
    if (delay_ms >= kReadingPause_ms) screen_.announceText();
    program_us_ = programNow_us() + double(delay_ms) * 1000.0;
    waitUntilProgramTime();
}

void WebSpeaker::changeTone(uint16_t frequency_hz) {
    const double at_us = programNow_us();
    lantern_host_tone(origin_ms_ + at_us / 1000.0, frequency_hz);
    program_us_ = at_us + double(kToneChange_us);
    if (program_us_ > realNow_us() + kToneLead_us) waitUntilProgramTime();
}

void WebSpeaker::startTone(uint16_t frequency_hz) { changeTone(frequency_hz); }

void WebSpeaker::stopTone() { lantern_host_tone(origin_ms_ + programNow_us() / 1000.0, 0); }

}  // namespace lantern
