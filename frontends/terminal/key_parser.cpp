#include "frontends/terminal/key_parser.h"

#include <charconv>
#include <optional>

#include "pc/text_mirror.h"

namespace lantern {

namespace {

constexpr char kEsc = '\x1b';
constexpr size_t kLongestSequence = 4096;  // longer is no reply we asked for: dropped

// The modifiers of an xterm-style parameter: 1 + (1 shift, 2 alt, 4 ctrl), 0 or 1 for none.
KeyModifiers modifiersOf(int parameter) {
    const int bits = parameter > 1 ? parameter - 1 : 0;
    return {(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0};
}

// The numbers of a parameter string "a;b:c;d" (sub-parameters after ':' are skipped).
std::vector<int> numbersOf(std::string_view parameters) {
    std::vector<int> numbers;
    size_t at = 0;
    while (at <= parameters.size()) {
        size_t end = parameters.find(';', at);
        if (end == std::string_view::npos) end = parameters.size();
        std::string_view field = parameters.substr(at, end - at);
        field = field.substr(0, field.find(':'));
        int value = 0;
        std::from_chars(field.data(), field.data() + field.size(), value);
        numbers.push_back(value);
        at = end + 1;
    }
    return numbers;
}

PcKey functionKey(int number) { return PcKey(int(PcKey::F1) + number - 1); }

// The key of CSI n ~ (VT220, xterm, rxvt).
std::optional<PcKey> tildeKey(int number) {
    switch (number) {
    case 1:
    case 7: return PcKey::Home;
    case 2: return PcKey::Insert;
    case 3: return PcKey::Delete;
    case 4:
    case 8: return PcKey::End;
    case 5: return PcKey::PageUp;
    case 6: return PcKey::PageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return functionKey(number - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return functionKey(number - 11);
    case 23:
    case 24: return functionKey(number - 12);
    default: return std::nullopt;
    }
}

// The key of a final letter, after CSI or SS3 (ESC O).
std::optional<PcKey> letterKey(char final) {
    switch (final) {
    case 'A': return PcKey::Up;
    case 'B': return PcKey::Down;
    case 'C': return PcKey::Right;
    case 'D': return PcKey::Left;
    case 'H': return PcKey::Home;
    case 'F': return PcKey::End;
    case 'M': return PcKey::Enter;  // the keypad's Enter in application mode
    case 'P': return PcKey::F1;
    case 'Q': return PcKey::F2;
    case 'R': return PcKey::F3;
    case 'S': return PcKey::F4;
    default: return std::nullopt;
    }
}

// rxvt's shifted arrows (CSI a ... d) and its Ctrl arrows (SS3 a ... d).
std::optional<PcKey> rxvtArrow(char final) {
    if (final < 'a' || final > 'd') return std::nullopt;
    return letterKey(char(final - 'a' + 'A'));
}

// A key of the kitty keyboard protocol: CSI code ; modifiers u.
std::optional<HostInput> kittyKey(int code, KeyModifiers modifiers) {
    switch (code) {
    case 13: return HostInput::keyPress(PcKey::Enter, modifiers);
    case 27: return HostInput::keyPress(PcKey::Escape, modifiers);
    case 9: return HostInput::keyPress(PcKey::Tab, modifiers);
    case 127: return HostInput::keyPress(PcKey::Backspace, modifiers);
    case 57362: return HostInput::keyPress(PcKey::Pause, modifiers);  // Pause; with Ctrl it is Ctrl-Break
    default: break;
    }
    if (code >= 'a' && code <= 'z') {
        if (modifiers.ctrl && !modifiers.alt && code == 'c') return HostInput::ctrlBreak();
        if (modifiers.ctrl || modifiers.alt) return HostInput::keyPress(PcKey::Letter, modifiers, char(code));
    }
    if (code >= 0x20 && code != 0x7f && code < 0x110000 && !modifiers.ctrl && !modifiers.alt) {
        std::string text;
        appendUtf8(text, char32_t(modifiers.shift && code >= 'a' && code <= 'z' ? code - 32 : code));
        return HostInput::typed(std::move(text));
    }
    return std::nullopt;
}

// A complete CSI sequence: ESC [ parameters final. Keys go to out; replies too.
void readCsi(std::string_view sequence, std::string_view parameters, char final, std::vector<TerminalEvent>& out) {
    if (!parameters.empty() && (parameters[0] == '?' || parameters[0] == '>')) {
        out.push_back(TerminalEvent::replied(std::string(sequence)));  // attributes, keyboard flags
        return;
    }
    const std::vector<int> numbers = numbersOf(parameters);
    const KeyModifiers modifiers = modifiersOf(numbers.size() > 1 ? numbers[1] : 0);
    std::optional<HostInput> input;
    switch (final) {
    case 't': out.push_back(TerminalEvent::replied(std::string(sequence))); return;  // sizes
    case 'u': input = kittyKey(numbers[0], modifiers); break;
    case '~':
        if (auto key = tildeKey(numbers[0])) input = HostInput::keyPress(*key, modifiers);
        break;
    case '^':
        if (auto key = tildeKey(numbers[0])) input = HostInput::keyPress(*key, {false, true, false});
        break;
    case '$':
        if (auto key = tildeKey(numbers[0])) input = HostInput::keyPress(*key, {true, false, false});
        break;
    case 'Z': input = HostInput::keyPress(PcKey::Tab, {true, false, false}); break;
    default:
        if (auto key = letterKey(final)) input = HostInput::keyPress(*key, modifiers);
        else if (auto arrow = rxvtArrow(final)) input = HostInput::keyPress(*arrow, {true, false, false});
        break;
    }
    if (input) out.push_back(TerminalEvent::of(std::move(*input)));
}

// How many bytes the UTF-8 character that starts with lead takes (1 for a stray byte).
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void KeyParser::feed(std::string_view bytes, std::vector<TerminalEvent>& out) {
    buffer_ += bytes;
    while (!buffer_.empty() && readOne(out, false)) {
    }
}

void KeyParser::flush(std::vector<TerminalEvent>& out) {
    while (!buffer_.empty()) {
        if (readOne(out, false)) continue;
        readOne(out, true);
    }
}

bool KeyParser::readOne(std::vector<TerminalEvent>& out, bool flushing) {
    const auto byte = static_cast<unsigned char>(buffer_[0]);
    if (byte == uint8_t(kEsc)) return readEscape(out, flushing);
    size_t used = 1;
    switch (byte) {
    case '\r':
    case '\n': out.push_back(TerminalEvent::of(HostInput::keyPress(PcKey::Enter))); break;
    case '\t': out.push_back(TerminalEvent::of(HostInput::keyPress(PcKey::Tab))); break;
    case 0x7f:
    case 0x08: out.push_back(TerminalEvent::of(HostInput::keyPress(PcKey::Backspace))); break;
    case 0x03: out.push_back(TerminalEvent::of(HostInput::ctrlBreak())); break;
    case 0x1a: out.push_back(TerminalEvent::suspend()); break;
    default:
        if (byte >= 0x01 && byte <= 0x1a) {
            out.push_back(
                TerminalEvent::of(HostInput::keyPress(PcKey::Letter, {false, true, false}, char('a' + byte - 1))));
        } else if (byte >= 0x20) {
            // A run of typed characters, whole UTF-8 characters only.
            used = 0;
            while (used < buffer_.size()) {
                const auto lead = static_cast<unsigned char>(buffer_[used]);
                if (lead < 0x20 || lead == 0x7f) break;
                const size_t length = utf8Length(lead);
                if (used + length > buffer_.size()) {
                    if (!flushing) break;
                    used = buffer_.size();  // cut short for good: dropped with the run
                    break;
                }
                used += length;
            }
            if (used == 0) return false;
            out.push_back(TerminalEvent::of(HostInput::typed(buffer_.substr(0, used))));
        }
        break;  // other control bytes (NUL, FS ... US) mean nothing here
    }
    buffer_.erase(0, used);
    return true;
}

bool KeyParser::readEscape(std::vector<TerminalEvent>& out, bool flushing) {
    const auto escapeKey = [&] {
        out.push_back(TerminalEvent::of(HostInput::keyPress(PcKey::Escape)));
        buffer_.erase(0, 1);
        return true;
    };
    if (buffer_.size() == 1) return flushing ? escapeKey() : false;
    const char second = buffer_[1];
    if (second == '[') {
        if (buffer_.size() > 2 && buffer_[2] == '[') {  // the Linux console's F1 ... F5: ESC [ [ A ... E
            if (buffer_.size() < 4) return flushing ? escapeKey() : false;
            if (buffer_[3] >= 'A' && buffer_[3] <= 'E') {
                out.push_back(TerminalEvent::of(HostInput::keyPress(functionKey(buffer_[3] - 'A' + 1))));
            }
            buffer_.erase(0, 4);
            return true;
        }
        size_t end = 2;
        while (end < buffer_.size() && buffer_[end] >= 0x20 && buffer_[end] <= 0x3f) {
            // rxvt ends its shifted keys with '$', which is otherwise no final byte.
            if (buffer_[end] == '$' && end > 2) break;
            ++end;
        }
        if (end == buffer_.size()) {
            if (buffer_.size() > kLongestSequence) buffer_.clear();
            return flushing ? escapeKey() : false;
        }
        const char final = buffer_[end];
        const auto finalByte = static_cast<unsigned char>(final);
        if (finalByte < 0x24 || finalByte > 0x7e) return escapeKey();  // no sequence after all
        const std::string sequence = buffer_.substr(0, end + 1);
        buffer_.erase(0, end + 1);
        // The kitty protocol's Esc waits like a lone one, for a digit or a letter after it.
        if (sequence == "\x1b[27u") buffer_.insert(0, 1, kEsc);
        else readCsi(sequence, std::string_view(sequence).substr(2, end - 2), final, out);
        return true;
    }
    if (second == 'O') {
        if (buffer_.size() < 3) return flushing ? escapeKey() : false;
        const char final = buffer_[2];
        if (auto key = letterKey(final)) out.push_back(TerminalEvent::of(HostInput::keyPress(*key)));
        else if (auto arrow = rxvtArrow(final))
            out.push_back(TerminalEvent::of(HostInput::keyPress(*arrow, {false, true, false})));
        buffer_.erase(0, 3);
        return true;
    }
    if (second == 'P' || second == '_' || second == ']') {  // DCS, APC, OSC: up to ST (or BEL)
        size_t end = 2;
        while (end < buffer_.size() && buffer_[end] != '\a' && !(buffer_[end] == '\\' && buffer_[end - 1] == kEsc))
            ++end;
        if (end == buffer_.size()) {
            if (buffer_.size() > kLongestSequence) buffer_.clear();
            return flushing ? escapeKey() : false;
        }
        out.push_back(TerminalEvent::replied(buffer_.substr(0, end + 1)));
        buffer_.erase(0, end + 1);
        return true;
    }
    if (second >= '0' && second <= '9') {  // Esc 1 ... Esc 0: F1 ... F10
        out.push_back(TerminalEvent::of(HostInput::keyPress(functionKey(second == '0' ? 10 : second - '0'))));
        buffer_.erase(0, 2);
        return true;
    }
    const bool lower = second >= 'a' && second <= 'z';
    const bool upper = second >= 'A' && second <= 'Z';
    if (lower || upper) {
        out.push_back(TerminalEvent::of(
            HostInput::keyPress(PcKey::Letter, {upper, false, true}, char(lower ? second : second - 'A' + 'a'))));
        buffer_.erase(0, 2);
        return true;
    }
    return escapeKey();  // Esc, then whatever follows read on its own
}

}  // namespace lantern
