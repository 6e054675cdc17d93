#pragma once
// The key events the page queues for the program, one int each: bits 0-1 the kind (0 a
// key, 1 a character); a key has PcKey in bits 2-9, Shift/Ctrl/Alt in bits 10-12 and its
// letter in bits 13-20; a character has its Unicode code point from bit 2. The page makes
// them with the program's own exports (web_exports.cpp), so it keeps no copy of this.

#include <string>

#include "pc/host.h"

namespace lantern {

inline constexpr int kPageKeyEvent = 0;
inline constexpr int kPageCharacterEvent = 1;

constexpr int pageKeyEvent(PcKey key, KeyModifiers modifiers, char letter = 0) {
    return kPageKeyEvent | int(key) << 2 | int(modifiers.shift) << 10 | int(modifiers.ctrl) << 11 |
           int(modifiers.alt) << 12 | (letter & 0xFF) << 13;
}

constexpr int pageCharacterEvent(char32_t character) { return kPageCharacterEvent | int(character) << 2; }

// The input an event of the page stands for.
HostInput inputOfPageEvent(int event);

}  // namespace lantern
