#pragma once
// What the window shows: the graphics screen with lit pixels in the display colour, or,
// while the graphics mode is left, the console's 80x25 text screen in light grey.

#include "frontends/sdl/window.h"
#include "pc/console_model.h"
#include "pc/display.h"
#include "pc/graphics.h"

namespace lantern {

inline constexpr int kCursorBlinkHalf_ms = 267; // the cursor is on, then off, this long

class WindowScreen {
public:
    // The console may be bound before it is built: it is read only by show().
    WindowScreen(Window& window, const Graphics& graphics, const ConsoleModel& console)
        : window_(window), graphics_(graphics), console_(console) {}

    // Presents the screen now; the text screen's cursor shows when cursorVisible.
    void show(bool cursorVisible);

private:
    Window& window_;
    const Graphics& graphics_;
    const ConsoleModel& console_;
    Frame frame_;
};

}  // namespace lantern
