#pragma once
// An animated GIF of what the reader sees, written as it goes: two colours (black and the
// display colour), a frame only when the screen changes, each shown as long as the screen
// stayed so. Each frame holds only the rectangle that changed since the one before, so a
// page typed out letter by letter costs a few bytes a letter.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "pc/display.h"

namespace lantern {

class GifRecording {
public:
    // Opens the file (as a new one when newFileOnly: nothing there is replaced); nullptr with
    // the reason in error when it cannot be made.
    static std::unique_ptr<GifRecording> create(const std::filesystem::path& file, bool newFileOnly,
                                                std::string& error);
    ~GifRecording();
    GifRecording(const GifRecording&) = delete;
    GifRecording& operator=(const GifRecording&) = delete;

    // The screen shows frame from at_us on (microseconds from any origin, never going back).
    // The same picture again is no new frame.
    void show(const Frame& frame, uint64_t at_us);
    // The last frame is shown until end_us; then the file is complete. False with the reason
    // when anything could not be written.
    bool finish(uint64_t end_us, std::string& error);

    int framesWritten() const { return framesWritten_; }

private:
    struct Encoder;
    explicit GifRecording(std::unique_ptr<Encoder> encoder);
    void writePending(uint64_t until_cs);

    std::unique_ptr<Encoder> encoder_;
    std::optional<Frame> pending_;  // shown, but not written until its time is known
    uint64_t pendingStart_cs_ = 0;
    int framesWritten_ = 0;
};

// The frames of a GIF, each as the whole picture it shows, with how long it shows (for tests
// and tools that check a recording).
struct DecodedGifFrame {
    Frame frame;
    int delay_cs = 0;
};
std::optional<std::vector<DecodedGifFrame>> readGifFrames(const std::filesystem::path& file);

}  // namespace lantern
