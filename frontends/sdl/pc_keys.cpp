/*
 * Turns host key presses and typed UTF-8 text into the byte codes a PC program reads. Keys without
 * a character give a 0 and then a scan code, and Ctrl with a letter gives 1 to 26. Typed text is
 * decoded from UTF-8 and mapped into code page 437. codesForKeyPress handles single keys and hands
 * F1 to F12 to functionKey. codesForText passes each decoded code point through cp437FromUnicode
 * and drops any that have no place in code page 437.
 */
#include "frontends/sdl/pc_keys.h"

#include <array>

namespace lantern {
namespace {

constexpr uint8_t kExtended = 0;  // the first code of a key without a character

// Scan codes of the letter keys a ... z on the PC keyboard.
constexpr std::array<uint8_t, 26> kLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a ... m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n ... z
};

// Code page 437 above 127, as Unicode code points.
constexpr std::array<char16_t, 128> kCp437Upper = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Gives two codes, 0 and then the scan code, with the flag false.
KeyPressCodes extended(uint8_t scanCode) { return {{kExtended, scanCode}, false}; }

// F1 ... F10 with Shift, Ctrl or Alt move to their own blocks of scan codes.
KeyPressCodes functionKey(int index, KeyModifiers modifiers) {
    // F11 is index 10, so unmodified it gives 133 + 0 = 133 and F12 with Ctrl gives 137 + 1 = 138;
    // Alt wins over Ctrl, and Ctrl over Shift.
    if (index >= 10) {  // F11, F12: 133/134, then Shift, Ctrl and Alt two apart each
        const int base = modifiers.alt ? 139 : modifiers.ctrl ? 137 : modifiers.shift ? 135 : 133;
        return extended(uint8_t(base + index - 10));
    }
    // F1 to F10 add their index 0 to 9 to the base, so F3 with Ctrl gives 94 + 2 = 96.
    const int base = modifiers.alt ? 104 : modifiers.ctrl ? 94 : modifiers.shift ? 84 : 59;
    return extended(uint8_t(base + index));
}

}  // namespace

KeyPressCodes codesForKeyPress(PcKey key, KeyModifiers modifiers, char letter) {
    switch (key) {
        case PcKey::Enter: return {{13}, false};
        case PcKey::Escape: return {{27}, false};
        case PcKey::Backspace: return {{8}, false};
        case PcKey::Tab: return modifiers.shift ? extended(15) : KeyPressCodes{{9}, false};
        case PcKey::Home: return extended(71);
        case PcKey::Up: return extended(72);
        case PcKey::PageUp: return extended(73);
        case PcKey::Left: return extended(75);
        case PcKey::Right: return extended(77);
        case PcKey::End: return extended(79);
        case PcKey::Down: return extended(80);
        case PcKey::PageDown: return extended(81);
        case PcKey::Insert: return extended(82);
        case PcKey::Delete: return extended(83);
        // Pause yields no codes; only its flag changes, and it is set just when Ctrl is held.
        case PcKey::Pause: return {{}, modifiers.ctrl};
        case PcKey::Letter: {
            // Upper-case letters and anything else outside a to z give nothing.
            if (letter < 'a' || letter > 'z') return {};
            if (modifiers.alt) return extended(kLetterScanCodes[size_t(letter - 'a')]);
            // Ctrl+a gives 1 and Ctrl+z gives 26.
            if (modifiers.ctrl) return {{uint8_t(letter - 'a' + 1)}, false};
            return {};  // the character comes as text
        }
        case PcKey::Other: return {};
        default: break;
    }
    // Only the default case reaches here, and the enum values from F1 on are taken as consecutive,
    // so F1 is index 0 and F12 is index 11; any other key gives no codes.
    const int index = int(key) - int(PcKey::F1);
    if (index >= 0 && index < 12) return functionKey(index, modifiers);
    return {};
}

std::optional<uint8_t> cp437FromUnicode(char32_t character) {
    // Printable ASCII maps to itself, while 127 and everything below 32 fall through to the next
    // test.
    if (character >= 32 && character < 127) return uint8_t(character);
    if (character < 0xA0) return std::nullopt;  // control characters, and what CP437 lacks below NBSP
    // A linear search over the 128 entries, where the index plus 128 is the code page byte; a code
    // point listed twice would get its first place.
    for (size_t i = 0; i < kCp437Upper.size(); ++i) {
        if (kCp437Upper[i] == character) return uint8_t(128 + i);
    }
    return std::nullopt;
}

std::vector<uint8_t> codesForText(std::string_view utf8) {
    std::vector<uint8_t> codes;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = uint8_t(utf8[i]);
        // The lead byte gives the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
        // 11110xxx is 4. Any other byte of 0x80 or above is given length 1 and skipped below.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // Keeps the lead's payload bits, so for length 2 the mask is 0x3F >> 1 = 0x1F. For
        // example, the bytes C3 A9 give 0x03 here and then (0x03 << 6) | 0x29 = 0xE9.
        char32_t character = length == 1 ? lead : lead & (0x3F >> (length - 1));
        bool wellFormed = i + size_t(length) <= utf8.size();
        for (int k = 1; wellFormed && k < length; ++k) {
            const auto next = uint8_t(utf8[i + size_t(k)]);
            wellFormed = (next & 0xC0) == 0x80;
            character = (character << 6) | (next & 0x3F);
        }
        // On a truncated or broken sequence only the lead byte is consumed, so each following byte
        // is looked at again as a lead of its own.
        i += wellFormed ? size_t(length) : 1;
        if (!wellFormed || (length == 1 && lead >= 0x80)) continue;  // broken UTF-8: skipped
        if (auto code = cp437FromUnicode(character)) codes.push_back(*code);
    }
    return codes;
}

}  // namespace lantern
