/*
 * Turns a key script of key tokens, quoted text and comments into TypedKeys, reading its source in
 * 64 KiB chunks so that a script of any length takes little memory. Each readMore call hands back
 * the keys of one token or one quoted character, so a caller takes keys only as it needs them.
 * peek and next feed it characters and count lines for messages. fail keeps the first error, and
 * every later call returns it again.
 */
#include "frontends/headless/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/console.h"
#include "platform/message_text.h"

namespace lantern {

namespace {

// When code is 0, the key is typed in its two-entry scan-code form instead of as a character.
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
    // Gives first + n - 1 for fN with n from 1 to 10, so shift+f3 is ShiftF1 + 2. A leading zero,
    // as in f03, is refused.
    if (name.size() < 2 || name[0] != 'f') return std::nullopt;
    const std::optional<int> number = wholeNumber(name.substr(1));
    if (!number || *number < 1 || *number > 10 || name[1] == '0') return std::nullopt;
    return uint8_t(int(first) + *number - 1);
}

std::optional<uint8_t> letterScanCode(char letter) {
    if (letter < 'a' || letter > 'z') return std::nullopt;
    return kLetterScanCodes[size_t(letter - 'a')];
}

// A one-character token is that character's key, #N is a raw code from 0 to 255, and names match
// in any case. A scan-code-only key is typed as 0 followed by its scan code, and ctrlbreak as a
// key with its break flag. Returns false when nothing matches.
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
        // Ctrl with a letter gives its control code, so ctrl+c is 3.
        if (rest.size() == 1 && prefix == "ctrl+" && rest[0] >= 'a' && rest[0] <= 'z') {
            keys.push_back({uint8_t(rest[0] - 'a' + 1), false});
            return true;
        }
    }
    return false;
}

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

// No key's token is longer than this ("Shift+F10"), but for the leading zeros a raw code
// may carry ("#0013"), which are folded as they come: a token grows no further than this
// however long it is, and one that would is reported at once.
constexpr size_t kLongestToken = 16;
constexpr size_t kSourceChunk = 64 * 1024;

}  // namespace

KeyScriptReader::KeyScriptReader(KeyScriptSource source, KeyComments comments)
    : source_(std::move(source)), comments_(comments) {}

// The buffer is made on first need and refilled when used up. A source that returns 0 bytes ends
// the script for good. The byte comes back unsigned, so -1 can only mean the end.
int KeyScriptReader::peek() {
    if (at_ == filled_) {
        if (ended_) return -1;
        if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kSourceChunk);
        at_ = 0;
        filled_ = source_(buffer_.get(), kSourceChunk, readFailure_);
        if (filled_ == 0) {
            ended_ = true;
            return -1;
        }
    }
    return static_cast<unsigned char>(buffer_[at_]);
}

// Lines are counted here and not in peek, so a character looked at twice is counted once.
int KeyScriptReader::next() {
    const int c = peek();
    if (c < 0) return c;
    ++at_;
    if (c == '\n') ++line_;
    return c;
}

KeyScriptReader::Read KeyScriptReader::fail(Read kind, std::string message, size_t line) {
    failed_ = kind;
    error_ = std::move(message);
    errorLine_ = line;
    return kind;
}

// Reads up to the next blank. excerpt keeps the text as written, for messages, and token is what
// is matched. A raw code's leading zeros are dropped as they come, so #0013 grows as #0, #0, #1,
// #13. A token longer than kLongestToken is refused at once.
KeyScriptReader::Read KeyScriptReader::readToken(int first, std::vector<TypedKey>& keys) {
    const size_t line = line_;
    std::string excerpt(1, char(first));  // as written, enough of it for a message
    std::string token(1, char(first));    // as understood, raw codes' leading zeros folded
    for (int c = peek(); c >= 0 && !isBlank(c); c = peek()) {
        next();
        if (excerpt.size() <= kQuotedTextLength) excerpt += char(c);
        if (token == "#0" && isDigit(c)) token.pop_back();
        token += char(c);
        if (token.size() > kLongestToken)  // read no further: it is no key, however it ends
            return fail(Read::BadToken, "unknown key '" + quotedExcerpt(excerpt, kLongestToken) + "'", line);
    }
    // A source failure is reported ahead of the token, which it may have cut short.
    if (!readFailure_.empty()) return fail(Read::Unreadable, readFailure_, line_);
    if (!appendKeyToken(token, keys)) return fail(Read::BadToken, "unknown key '" + quotedExcerpt(excerpt) + "'", line);
    return Read::Keys;
}

// Inside quotes, each character is one key and the call returns after it. The opening quote's line
// and text are kept in case the quotes never close. When comments are allowed, a # not followed by
// a digit starts a comment that runs to the end of the line; followed by a digit, it is a raw
// code.
KeyScriptReader::Read KeyScriptReader::readMore(std::vector<TypedKey>& keys) {
    if (failed_ != Read::Keys) return failed_;
    for (;;) {
        const int c = next();
        if (c < 0) {
            if (!readFailure_.empty()) return fail(Read::Unreadable, readFailure_, line_);
            if (quoted_)
                return fail(Read::BadToken, "unterminated quoted text: " + quotedExcerpt(quotedStart_), quotedLine_);
            return Read::End;
        }
        if (quoted_) {
            if (c == '"') {
                quoted_ = false;
                continue;
            }
            if (quotedStart_.size() <= kQuotedTextLength) quotedStart_ += char(c);
            keys.push_back({uint8_t(c), false});
            return Read::Keys;
        }
        if (isBlank(c)) continue;
        if (c == '#' && comments_ == KeyComments::Allowed && !isDigit(peek())) {
            while (peek() >= 0 && peek() != '\r' && peek() != '\n') next();
            continue;
        }
        if (c == '"') {
            quoted_ = true;
            quotedStart_ = "\"";
            quotedLine_ = line_;
            continue;
        }
        return readToken(c, keys);
    }
}

// The source hands out the script's bytes in pieces, dropping them from its copy of the view, and
// never reports a failure. Keys are gathered until the end or the first error.
std::optional<std::vector<TypedKey>> parseKeyScript(std::string_view script, std::string& error, KeyComments comments) {
    KeyScriptReader reader(
        [script](char* buffer, size_t size, std::string&) mutable {
            const size_t given = std::min(size, script.size());
            std::copy_n(script.data(), given, buffer);
            script.remove_prefix(given);
            return given;
        },
        comments);
    std::vector<TypedKey> keys;
    for (;;) {
        switch (reader.readMore(keys)) {
        case KeyScriptReader::Read::Keys: continue;
        case KeyScriptReader::Read::End: return keys;
        default: error = reader.error(); return std::nullopt;
        }
    }
}

}  // namespace lantern
