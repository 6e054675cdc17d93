#pragma once
// The page as the PC's host (pc/host.h): the page's clock, its key events (waited for with
// Asyncify, so the program's blocking reads stay blocking calls), the canvas, Web Audio,
// and the text layer told what the screen says whenever the screen settles.

#include <cstdint>
#include <vector>

#include "frontends/web/screen_text.h"
#include "pc/host.h"

namespace lantern {

class PageHost : public Host {
public:
    PageHost();

    // The words on the screen, told to the page when the screen settles.
    void tellTextOf(ScreenText& text) { text_ = &text; }

    uint64_t now_us() override;
    void waitForInput(uint64_t deadline_us, InputSink& sink) override;
    // A delay sleeps without waking for keys; what was typed is taken at its end.
    void waitUntil(uint64_t deadline_us, InputSink& sink) override;
    void present(const Frame& frame) override;
    void tone(uint64_t at_us, uint16_t frequency_hz) override;
    void screenSettled() override;

private:
    // Hands over the events the page queued; true when there were any.
    bool takeEvents(InputSink& sink);

    double origin_ms_;
    ScreenText* text_ = nullptr;
    std::vector<uint8_t> unpacked_;  // the frame one byte a pixel, for what the page reads of it
    std::vector<uint32_t> rgba_;     // the frame as the canvas takes it, four bytes a pixel
};

}  // namespace lantern
