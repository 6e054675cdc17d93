/*
 * Turns one int from the page's event queue back into the host input it encodes, undoing
 * pageKeyEvent or pageCharacterEvent.
 */
#include "frontends/web/page_events.h"

#include "pc/text_mirror.h"

namespace lantern {

HostInput inputOfPageEvent(int event) {
    if ((event & 3) == kPageCharacterEvent) {
        std::string text;
        appendUtf8(text, char32_t(event >> 2));
        return HostInput::typed(std::move(text));
    }
    // Kind 0, and any kind other than 1, is read as a key.
    const auto key = PcKey((event >> 2) & 0xFF);
    const KeyModifiers modifiers{(event >> 10 & 1) != 0, (event >> 11 & 1) != 0, (event >> 12 & 1) != 0};
    return HostInput::keyPress(key, modifiers, char((event >> 13) & 0xFF));
}

}  // namespace lantern
