#include "frontends/sdl/window_screen.h"

namespace lantern {

void WindowScreen::show(bool cursorVisible) {
    if (graphics_.inGraphicsMode()) {
        window_.present(graphics_.screen(), graphics_.displayColour());
        return;
    }
    console_.textScreen().render(text_, cursorVisible);
    window_.present(text_, kTextColour);
}

}  // namespace lantern
