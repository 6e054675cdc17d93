#include "frontends/headless/key_script.h"

#include <cctype>
#include <charconv>

#include "platform/console.h"

namespace lantern {

namespace {

struct NamedKey {
    std::string_view name;  // lower case
    uint8_t code;           // the character, or 0 for a key known by its scan code
    ScanCode scanCode;
};

constexpr NamedKey kNamedKeys[] = {
    {"enter", kKeyEnter, {}},        {"esc", kKeyEsc, {}},           {"backspace", kKeyBackspace, {}},
    {"tab", 9, {}},                  {"space", ' ', {}},             {"home", 0, ScanCode::Home},
    {"up", 0, ScanCode::Up},         {"pgup", 0, ScanCode::PageUp},  {"left", 0, ScanCode::Left},
    {"right", 0, ScanCode::Right},   {"end", 0, ScanCode::End},      {"down", 0, ScanCode::Down},
    {"pgdn", 0, ScanCode::PageDown}, {"ins", 0, ScanCode::Insert},   {"del", 0, ScanCode::Delete},
    {"f11", 0, ScanCode::F11},       {"f12", 0, ScanCode::F12},
};

std::string lowerCased(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// F1 ... F10 from the first scan code of their block (F1, Shift+F1, Ctrl+F1, Alt+F1).
std::optional<uint8_t> functionKeyScanCode(std::string_view name, ScanCode first) {
    if (name.size() < 2 || name[0] != 'f') return std::nullopt;
    const std::optional<int> number = wholeNumber(name.substr(1));
    if (!number || *number < 1 || *number > 10 || name[1] == '0') return std::nullopt;
    return uint8_t(int(first) + *number - 1);
}

std::optional<uint8_t> letterScanCode(char letter) {
    if (letter < 'a' || letter > 'z') return std::nullopt;
    return kLetterScanCodes[size_t(letter - 'a')];
}

bool appendKeyToken(std::string_view token, std::vector<TypedKey>& keys) {
    const auto scanKey = [&keys](uint8_t scanCode) {
        keys.push_back({0, false});
        keys.push_back({scanCode, false});
        return true;
    };
    if (token.size() == 1) {
        keys.push_back({uint8_t(token[0]), false});
        return true;
    }
    if (token[0] == '#') {
        const std::optional<int> code = wholeNumber(token.substr(1));
        if (!code || *code < 0 || *code > 255) return false;
        keys.push_back({uint8_t(*code), false});
        return true;
    }
    const std::string name = lowerCased(token);
    if (name == "ctrlbreak") {
        keys.push_back({0, true});
        return true;
    }
    for (const NamedKey& key : kNamedKeys) {
        if (name != key.name) continue;
        if (key.code != 0) keys.push_back({key.code, false});
        else scanKey(uint8_t(key.scanCode));
        return true;
    }
    if (auto scanCode = functionKeyScanCode(name, ScanCode::F1)) return scanKey(*scanCode);
    constexpr std::pair<std::string_view, ScanCode> kModifiers[] = {
        {"shift+", ScanCode::ShiftF1}, {"ctrl+", ScanCode::CtrlF1}, {"alt+", ScanCode::AltF1}};
    for (const auto& [prefix, firstScanCode] : kModifiers) {
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        if (auto scanCode = functionKeyScanCode(rest, firstScanCode)) return scanKey(*scanCode);
        if (rest.size() == 1 && prefix == "alt+") {
            if (auto scanCode = letterScanCode(rest[0])) return scanKey(*scanCode);
        }
        if (rest.size() == 1 && prefix == "ctrl+" && rest[0] >= 'a' && rest[0] <= 'z') {
            keys.push_back({uint8_t(rest[0] - 'a' + 1), false});
            return true;
        }
    }
    return false;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::optional<std::vector<TypedKey>> parseKeyScript(std::string_view script, std::string& error,
                                                    KeyComments comments) {
    std::vector<TypedKey> keys;
    size_t at = 0;
    while (at < script.size()) {
        if (isBlank(script[at])) {
            ++at;
            continue;
        }
        if (comments == KeyComments::Allowed && script[at] == '#' &&
            !(at + 1 < script.size() && std::isdigit(static_cast<unsigned char>(script[at + 1])))) {
            const size_t lineEnd = script.find_first_of("\r\n", at);
            at = lineEnd == std::string_view::npos ? script.size() : lineEnd;
            continue;
        }
        if (script[at] == '"') {
            const size_t close = script.find('"', at + 1);
            if (close == std::string_view::npos) {
                error = "unterminated quoted text: " + std::string(script.substr(at));
                return std::nullopt;
            }
            for (char c : script.substr(at + 1, close - at - 1)) keys.push_back({uint8_t(c), false});
            at = close + 1;
            continue;
        }
        size_t end = at;
        while (end < script.size() && !isBlank(script[end])) ++end;
        const std::string_view token = script.substr(at, end - at);
        if (!appendKeyToken(token, keys)) {
            error = "unknown key '" + std::string(token) + "'";
            return std::nullopt;
        }
        at = end;
    }
    return keys;
}

}  // namespace lantern
