#pragma once
// The console in the page: the console model's key queue, Ctrl-Break rule, text screen
// and line editing, with keys coming from the page as they are typed. While a key is
// awaited the screen is presented (with a blinking cursor on the text screen) and the
// page is told the words it shows.

#include "frontends/web/web_keyboard.h"
#include "frontends/web/web_screen.h"
#include "pc/console_model.h"

namespace lantern {

class WebConsole : public ConsoleModel {
public:
    WebConsole(WebKeyboard& keyboard, WebScreen& screen) : keyboard_(keyboard), screen_(screen) {}

protected:
    // Waits until the page has a key code or Ctrl-Break and queues it.
    void awaitKey() override;
    // A Ctrl-Break pressed in the page ends the program at its next write.
    bool ctrlBreakPressedMeanwhile() override;

private:
    WebKeyboard& keyboard_;
    WebScreen& screen_;
};

}  // namespace lantern
