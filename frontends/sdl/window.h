#pragma once
// A desktop window as the PC's host (pc/host.h): it shows the 640x200 screen at 4:3,
// letter-boxed on black, hands on the keyboard's keys and typed text, and plays the
// speaker on the sound card. The header knows nothing of SDL, so anything may use it (the
// viewer's window, `lantern preview`).
//
// Alt+Enter and F11 toggle full screen and reach nobody else, nor do the capture keys:
// Ctrl+F5 (a screenshot) and Ctrl+Alt+F5 (a recording started or stopped; also
// Ctrl+Shift+F5, for desktops that keep Ctrl+Alt+F-keys to switch consoles). Closing the
// window is a Close input, which the PC takes as Ctrl-Break. The mouse is handed on at its
// place on the 640x200 screen (PointerMove, PointerPress).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pc/display.h"
#include "pc/host.h"

namespace lantern {

inline constexpr int kDefaultWindowWidth = 1280;
inline constexpr int kDefaultWindowHeight = 960;

// Told of the capture keys and of every new picture the window shows.
class WindowCapture {
public:
    virtual ~WindowCapture() = default;
    virtual void screenshotAsked(const Frame& shown) = 0;
    virtual void recordingToggled(const Frame& shown, uint64_t at_us) = 0;
    // A new picture on the screen from at_us on (now_us's clock).
    virtual void pictureShown(const Frame& shown, uint64_t at_us) = 0;
};

class Window : public Host {
public:
    // Opens a resizable window of the default size; nullptr with the reason in error when
    // there is no display to open it on.
    static std::unique_ptr<Window> open(std::string_view title, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Plays tones on the sound card from now on; without one the speaker stays silent.
    void startSound();

    uint64_t now_us() override;
    // Also redraws the window when it was resized or uncovered meanwhile.
    void waitForInput(uint64_t deadline_us, InputSink& sink) override;
    // Showing the same frame again costs next to nothing.
    void present(const Frame& frame) override;
    void tone(uint64_t at_us, uint16_t frequency_hz) override;

    void setTitle(std::string_view title);
    // The capture keys go to capture from now on (none: they do nothing).
    void setCapture(WindowCapture* capture);
    // The desktop's clipboard holds text from now on.
    void setClipboardText(std::string_view text);
    // A grid over the picture, one line every 10 pixels of the screen and a stronger one
    // every 50: drawn over the frame in the window, never into the frame.
    void showGrid(bool shown);

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace lantern
