#include "frontends/web/page_host.h"

#include "frontends/web/page_events.h"
#include "frontends/web/web_host.h"

namespace lantern {

PageHost::PageHost() : origin_ms_(lantern_host_now_ms()) {}

uint64_t PageHost::now_us() { return uint64_t((lantern_host_now_ms() - origin_ms_) * 1000.0); }

bool PageHost::takeEvents(InputSink& sink) {
    bool any = false;
    for (int event = lantern_host_take_event(); event >= 0; event = lantern_host_take_event()) {
        sink.input(inputOfPageEvent(event));
        any = true;
    }
    if (lantern_host_take_ctrl_break() != 0) {
        sink.input(HostInput::ctrlBreak());
        any = true;
    }
    return any;
}

void PageHost::waitForInput(uint64_t deadline_us, InputSink& sink) {
    if (takeEvents(sink)) return;
    const uint64_t now = now_us();
    if (deadline_us <= now) return;
    lantern_host_wait_event(int((deadline_us - now + 999) / 1000));
    takeEvents(sink);
}

void PageHost::waitUntil(uint64_t deadline_us, InputSink& sink) {
    const uint64_t now = now_us();
    if (deadline_us > now) lantern_host_sleep(double(deadline_us - now) / 1000.0);
    takeEvents(sink);
}

void PageHost::present(const Frame& frame) {
    const Rgb lit = rgbiColour(frame.colour);
    // The frame keeps its pixels packed; the page reads them a byte each and the canvas
    // takes them four bytes each (red, green, blue, opaque), made here rather than in the
    // page's script, whose loop over 128,000 pixels runs slowly until the browser compiles
    // it: that was most of a warm visit's wait for its first page.
    const Bitmap& pixels = frame.pixels;
    const size_t count = size_t(pixels.width()) * size_t(pixels.height());
    unpacked_.resize(count);
    rgba_.resize(count);
    for (int y = 0; y < pixels.height(); ++y) pixels.unpackedRow(y, &unpacked_[size_t(y) * size_t(pixels.width())]);
    const uint32_t litRgba = 0xFF000000u | uint32_t(lit.b) << 16 | uint32_t(lit.g) << 8 | uint32_t(lit.r);
    for (size_t i = 0; i < count; ++i) rgba_[i] = unpacked_[i] != 0 ? litRgba : 0xFF000000u;
    lantern_host_present(unpacked_.data(), reinterpret_cast<const uint8_t*>(rgba_.data()), pixels.width(),
                         pixels.height(), lit.r, lit.g, lit.b);
}

void PageHost::tone(uint64_t at_us, uint16_t frequency_hz) {
    lantern_host_tone(origin_ms_ + double(at_us) / 1000.0, frequency_hz);
}

void PageHost::screenSettled() {
    if (text_ != nullptr) text_->announce();
}

}  // namespace lantern
