/*
 * Composes the graphics or text screen into the member frame, then hands it to the window.
 */
#include "frontends/sdl/window_screen.h"

namespace lantern {

void WindowScreen::show(bool cursorVisible) {
    composeFrame(graphics_, console_.textScreen(), cursorVisible, frame_);
    window_.present(frame_);
}

}  // namespace lantern
