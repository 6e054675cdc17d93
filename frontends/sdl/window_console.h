#pragma once
// The console in the window: the headless console's key model, Ctrl-Break rule, text screen
// and line editing, with keys coming from the window as they are typed. While a key is
// awaited the screen is presented, with a blinking cursor on the text screen.

#include "frontends/headless/headless_console.h"
#include "frontends/sdl/window.h"
#include "frontends/sdl/window_screen.h"

namespace lantern {

class WindowConsole : public HeadlessConsole {
public:
    WindowConsole(Window& window, WindowScreen& screen) : window_(window), screen_(screen) {}

    uint8_t readKey() override;
    void clrScr() override;
    void write(std::string_view text) override;
    void writeLine(std::string_view text) override;

private:
    // Waits until the window has a key code or Ctrl-Break and hands it to the headless
    // console, whose own queue is always empty between reads.
    void awaitKey();
    // A Ctrl-Break pressed in the window reaches the headless console, which ends the
    // program at its next read or write.
    void passOnCtrlBreak();

    Window& window_;
    WindowScreen& screen_;
};

}  // namespace lantern
