/*
 * Maps a named key and its modifiers to the codes a PC program reads, and decodes typed UTF-8 into
 * code page 437 codes. A key with a character gives one code, a key without one gives 0 then its
 * scan code, and Ctrl+Pause gives Ctrl-Break with no codes. No state is kept.
 */
#include "pc/pc_keys.h"

#include "platform/console.h"
#include "pc/cp437.h"

namespace lantern {
namespace {

constexpr uint8_t kExtended = 0;  // the first code of a key without a character

KeyPressCodes extended(uint8_t scanCode) { return {{kExtended, scanCode}, false}; }
KeyPressCodes extended(ScanCode scanCode) { return extended(uint8_t(scanCode)); }

// F1 ... F10 with Shift, Ctrl or Alt move to their own blocks of scan codes.
KeyPressCodes functionKey(int index, KeyModifiers modifiers) {
    if (index >= 10) {  // F11, F12
        // Alt wins over Ctrl, and Ctrl over Shift; F12 is one past F11 in each block, so Ctrl+F12
        // gives CtrlF11 + 1.
        const ScanCode first = modifiers.alt ? ScanCode::AltF11 : modifiers.ctrl ? ScanCode::CtrlF11
                               : modifiers.shift ? ScanCode::ShiftF11 : ScanCode::F11;
        return extended(uint8_t(int(first) + index - 10));
    }
    const ScanCode first = modifiers.alt ? ScanCode::AltF1 : modifiers.ctrl ? ScanCode::CtrlF1
                           : modifiers.shift ? ScanCode::ShiftF1 : ScanCode::F1;
    return extended(uint8_t(int(first) + index));
}

}  // namespace

KeyPressCodes codesForKeyPress(PcKey key, KeyModifiers modifiers, char letter) {
    switch (key) {
        case PcKey::Enter: return {{13}, false};
        case PcKey::Escape: return {{27}, false};
        case PcKey::Backspace: return {{8}, false};
        case PcKey::Tab: return modifiers.shift ? extended(ScanCode::ShiftTab) : KeyPressCodes{{9}, false};
        case PcKey::Home: return extended(ScanCode::Home);
        case PcKey::Up: return extended(ScanCode::Up);
        case PcKey::PageUp: return extended(ScanCode::PageUp);
        case PcKey::Left: return extended(ScanCode::Left);
        case PcKey::Right: return extended(ScanCode::Right);
        case PcKey::End: return extended(ScanCode::End);
        case PcKey::Down: return extended(ScanCode::Down);
        case PcKey::PageDown: return extended(ScanCode::PageDown);
        case PcKey::Insert: return extended(ScanCode::Insert);
        case PcKey::Delete: return extended(ScanCode::Delete);
        // Pause alone gives nothing; with Ctrl it is Ctrl-Break with no codes.
        case PcKey::Pause: return {{}, modifiers.ctrl};
        case PcKey::Letter: {
            if (letter < 'a' || letter > 'z') return {};
            if (modifiers.alt) return extended(kLetterScanCodes[size_t(letter - 'a')]);
            // Ctrl+a gives 1 and Ctrl+z gives 26; Alt is checked first, so Ctrl+Alt+a gives Alt's
            // scan code.
            if (modifiers.ctrl) return {{uint8_t(letter - 'a' + 1)}, false};
            return {};  // the character comes as text
        }
        case PcKey::Other: return {};
        default: break;
    }
    // F1 ... F12 lie in order in PcKey, so F5 gives index 4; a key outside them gives nothing.
    const int index = int(key) - int(PcKey::F1);
    if (index >= 0 && index < 12) return functionKey(index, modifiers);
    return {};
}

std::optional<uint8_t> cp437FromUnicode(char32_t character) {
    if (character >= 32 && character < 127) return uint8_t(character);
    if (character < 0xA0) return std::nullopt;  // control characters, and what CP437 lacks below NBSP
    // The search runs from 128 up and the first match wins; table entries below 128 are never
    // returned.
    for (size_t code = 128; code < kCp437ToUnicode.size(); ++code) {
        if (kCp437ToUnicode[code] == character) return uint8_t(code);
    }
    return std::nullopt;
}

std::vector<uint8_t> codesForText(std::string_view utf8, std::optional<uint8_t> standIn) {
    std::vector<uint8_t> codes;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = uint8_t(utf8[i]);
        // A lead byte 0xxxxxxx gives 1 byte, 110xxxxx 2, 1110xxxx 3 and 11110xxx 4; any other byte
        // counts as 1 and is skipped below.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // The mask keeps the lead's payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4; C3 A9
        // gives (0x03 << 6) | 0x29 = 0xE9.
        char32_t character = length == 1 ? lead : lead & (0x3F >> (length - 1));
        bool wellFormed = i + size_t(length) <= utf8.size();
        for (int k = 1; wellFormed && k < length; ++k) {
            const auto next = uint8_t(utf8[i + size_t(k)]);
            wellFormed = (next & 0xC0) == 0x80;
            character = (character << 6) | (next & 0x3F);
        }
        // A broken sequence moves on one byte only, so a good lead byte after it is still read.
        i += wellFormed ? size_t(length) : 1;
        if (!wellFormed || (length == 1 && lead >= 0x80)) continue;  // broken UTF-8: skipped
        if (auto code = cp437FromUnicode(character)) codes.push_back(*code);
        else if (standIn) codes.push_back(*standIn);
    }
    return codes;
}

}  // namespace lantern
