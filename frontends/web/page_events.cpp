#include "frontends/web/page_events.h"

namespace lantern {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

HostInput inputOfPageEvent(int event) {
    if ((event & 3) == kPageCharacterEvent) {
        std::string text;
        appendUtf8(text, char32_t(event >> 2));
        return HostInput::typed(std::move(text));
    }
    const auto key = PcKey((event >> 2) & 0xFF);
    const KeyModifiers modifiers{(event >> 10 & 1) != 0, (event >> 11 & 1) != 0, (event >> 12 & 1) != 0};
    return HostInput::keyPress(key, modifiers, char((event >> 13) & 0xFF));
}

}  // namespace lantern
