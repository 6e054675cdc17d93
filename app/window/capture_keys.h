#pragma once
// The window's capture keys for a book: Ctrl+F5 saves the screen as two PNGs, Ctrl+Alt+F5
// starts and stops an animated GIF of what the reader sees, in real time (app/captures.h
// says where). The window's title tells what was saved; stderr too when it failed.

#include <filesystem>
#include <memory>

#include "app/captures.h"
#include "frontends/sdl/window.h"

namespace lantern {

class CaptureKeys : public WindowCapture {
public:
    CaptureKeys(Window& window, CaptureFolder captures) : window_(window), captures_(std::move(captures)) {}
    // A recording still going is finished as the window goes.
    ~CaptureKeys() override;
    CaptureKeys(const CaptureKeys&) = delete;
    CaptureKeys& operator=(const CaptureKeys&) = delete;

    void screenshotAsked(const Frame& shown) override;
    void recordingToggled(const Frame& shown, uint64_t at_us) override;
    void pictureShown(const Frame& shown, uint64_t at_us) override;

private:
    void stopRecording(uint64_t at_us);
    void tell(const std::string& message, bool failed);

    Window& window_;
    CaptureFolder captures_;
    std::unique_ptr<GifRecording> recording_;
    std::filesystem::path recordingFile_;
};

}  // namespace lantern
