#pragma once
// A desktop window that shows the 640x200 screen at 4:3, letter-boxed on black, and turns
// the keyboard into PC key codes. The header knows nothing of SDL, so anything may use it
// (the viewer's window, `lantern preview`).
//
// Alt+Enter and F11 toggle full screen and reach nobody else. Ctrl+Break (Ctrl+Pause) and
// closing the window are Ctrl-Break: the queued keys are dropped and ctrlBreakPressed()
// stays true from then on.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pc/display.h"

namespace lantern {

inline constexpr int kDefaultWindowWidth = 1280;
inline constexpr int kDefaultWindowHeight = 960;

class Window {
public:
    // Opens a resizable window of the default size; nullptr with the reason in error when
    // there is no display to open it on.
    static std::unique_ptr<Window> open(std::string_view title, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows a frame of the display. Showing the same frame again costs next to nothing.
    void present(const Frame& frame);

    // Handles every pending event without waiting: keys are queued, resizes redrawn.
    void pumpEvents();
    // Waits up to timeout_ms for an event, then handles every pending one.
    void waitEvents(int timeout_ms);

    // The oldest queued key code (a key without a character queues 0 and its scan code).
    std::optional<uint8_t> takeKeyCode();
    bool hasKeyCode() const;
    // Ctrl+Break pressed or the window closed, at any time since it was opened.
    bool ctrlBreakPressed() const;
    // The user closed the window (which also counts as Ctrl-Break).
    bool closedByUser() const;

    void setTitle(std::string_view title);
    bool fullScreen() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace lantern
