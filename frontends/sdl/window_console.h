#pragma once
// The console in the window: the console model's key queue, Ctrl-Break rule, text screen
// and line editing, with keys coming from the window as they are typed. While a key is
// awaited the screen is presented, with a blinking cursor on the text screen.

#include "pc/console_model.h"
#include "frontends/sdl/window.h"
#include "frontends/sdl/window_screen.h"

namespace lantern {

class WindowConsole : public ConsoleModel {
public:
    WindowConsole(Window& window, WindowScreen& screen) : window_(window), screen_(screen) {}

protected:
    // Waits until the window has a key code or Ctrl-Break and queues it: the model's own
    // queue is always empty between reads.
    void awaitKey() override;
    // A Ctrl-Break pressed in the window ends the program at its next write.
    bool ctrlBreakPressedMeanwhile() override;

private:
    Window& window_;
    WindowScreen& screen_;
};

}  // namespace lantern
