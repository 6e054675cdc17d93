/*
 * Turns what the number rule does to an argument line into messages for authors: whether the line
 * reads as a number, why it reads as 0, and what a field keeps of its value. Zero is told apart by
 * its spelling, because parseNumber gives 0 both for zero and for what is no number. quotedLine
 * bounds and escapes the line that every message starts with.
 */
#include "authoring/number_checks.h"

#include <algorithm>
#include <cstdio>

#include "page_interpreter/number_rule.h"

namespace lantern {

namespace {

constexpr size_t kLongestQuote = 40;
// kLongestQuote caps the quoted characters at 40; kMessageRoom only sizes the reserve for the
// rest.
constexpr size_t kMessageRoom = 128;

std::string_view withoutLeadingBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

std::string_view withoutTrailingSpace(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// parseNumber gives 0 both for "0" and for what is no number; this tells the first kind.
bool spellsZero(std::string_view text) {
    // Accepts leading blanks, one sign, one '$' and then only zeros: " -$00" spells zero, while
    // "-" or "$" alone does not.
    text = withoutLeadingBlanks(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (!text.empty() && text.front() == '$') text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of('0') == std::string_view::npos;
}

bool isHexText(std::string_view text) { return text.find('$') != std::string_view::npos; }

const char* fieldName(ArgumentKind field) {
    switch (field) {
    case ArgumentKind::Coordinate: return "a signed 16-bit";
    case ArgumentKind::Unsigned16: return "an unsigned 16-bit";
    case ArgumentKind::Byte: return "an 8-bit";
    case ArgumentKind::Alignment:
    case ArgumentKind::Text: break;
    }
    return "";
}

}  // namespace

bool isNumberText(std::string_view text) { return isNumberText(text, parseNumber(text)); }

// Any nonzero value is a number; a zero counts only when the text spells it.
bool isNumberText(std::string_view text, int32_t value) { return value != 0 || spellsZero(text); }

std::string quotedLine(std::string_view text) {
    std::string out;
    // Room for the quotes, the ellipsis, a few escapes and the message the quote goes on
    // into, made once.
    out.reserve(std::min(text.size(), kLongestQuote) + kMessageRoom);
    out += '"';
    // Only the first 40 bytes are copied; bytes of 128 and up go through as they are.
    for (size_t i = 0; i < text.size() && i < kLongestQuote; ++i) {
        const auto byte = uint8_t(text[i]);
        if (byte == '\n') out += "\\n";
        else if (byte == '\t') out += "\\t";
        else if (byte < 32) {
            char escaped[8];
            // Other control bytes become \x and two hex digits, e.g. byte 7 gives \x07.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += char(byte);
        }
    }
    if (text.size() > kLongestQuote) out += "...";
    out += '"';
    return out;
}

std::string describeNonNumber(std::string_view text) {
    if (text.empty()) return "empty line";
    const std::string_view trimmed = withoutTrailingSpace(text);
    // A line that is a number once the blanks or tabs after it are dropped gets the trailing-blank
    // reason, e.g. "12 ".
    if (trimmed.size() < text.size() && isNumberText(trimmed))
        return quotedLine(text) + " is not a number (blank after it)";
    if (text.front() == '\t') return quotedLine(text) + " is not a number (tab before it)";
    return quotedLine(text) + " is not a number";
}

std::optional<std::string> describeFieldLoss(std::string_view text, int32_t value, ArgumentKind field) {
    const bool byte = field == ArgumentKind::Byte;
    const int32_t lowest = byte ? -128 : -32768;
    const int32_t highest = byte ? 255 : 65535;
    // An 8-bit field takes -128 to 255 and the others -32768 to 65535, so signed and unsigned
    // spellings of the bits both pass; outside that range, the message quotes keptNumber's value.
    const int32_t kept = keptNumber(field, value);
    if (value < lowest || value > highest)
        return quotedLine(text) + " does not fit in " + fieldName(field) + " field: it is read as " +
               std::to_string(kept);
    // A hexadecimal number is a bit pattern; its author chose the bits.
    if (kept != value && !isHexText(text))
        return quotedLine(text) + " is read as " + std::to_string(kept) + " in " + fieldName(field) + " field";
    return std::nullopt;
}

}  // namespace lantern
