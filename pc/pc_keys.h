#pragma once
// How the keys of a modern keyboard become PC key codes, for every frontend: the frontend
// names the key and its modifiers, this file gives the codes the program reads. Keys with
// a character come through the system's text input instead, so any keyboard layout works.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lantern {

enum class PcKey : uint8_t {
    Other,  // a key the PC keyboard model has no code for, or one that gives a character
    Enter, Escape, Backspace, Tab,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete,
    Letter,  // a..z, named by KeyModifiers::letter
    Pause,   // Pause/Break: with Ctrl it is Ctrl-Break
};

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// What one key press gives the program: nothing, codes in order, or Ctrl-Break.
struct KeyPressCodes {
    std::vector<uint8_t> codes;
    bool ctrlBreak = false;
};

// The codes of a key press that the text input does not bring. letter is 'a' ... 'z' for
// PcKey::Letter. A letter without Ctrl or Alt gives nothing: its character comes as text.
KeyPressCodes codesForKeyPress(PcKey key, KeyModifiers modifiers, char letter = 0);

// The code page 437 code of a character, nothing when the code page lacks it or it is a
// control character.
std::optional<uint8_t> cp437FromUnicode(char32_t character);

// The codes of a piece of text (UTF-8): one per character that code page 437 has; a
// character it lacks becomes standIn when one is given, else it is left out (typed text).
std::vector<uint8_t> codesForText(std::string_view utf8, std::optional<uint8_t> standIn = std::nullopt);

}  // namespace lantern
