// The number rule of page scripts and the bookmark. The whole text must be one number:
// leading blanks, one optional sign, then decimal digits or "$" and hexadecimal digits
// running to the very end. Anything else, or a value that does not fit, reads as 0.

#include "page_interpreter/number_rule.h"

namespace lantern {

namespace {

constexpr uint32_t kLargestDecimalMagnitude = 2147483647u;

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The magnitude of the digits; false when they are missing, not digits to the end, or too large.
bool readHexMagnitude(std::string_view digits, uint32_t& magnitude) {
    if (digits.empty()) return false;
    magnitude = 0;
    for (char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0) return false;
        if (magnitude > 0x0FFFFFFFu) return false;  // a set bit would be shifted out
        magnitude = magnitude * 16 + uint32_t(digit);
    }
    return true;
}

bool readDecimalMagnitude(std::string_view digits, uint32_t& magnitude) {
    if (digits.empty()) return false;
    magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        const uint64_t next = uint64_t(magnitude) * 10 + uint64_t(c - '0');
        if (next > kLargestDecimalMagnitude) return false;
        magnitude = uint32_t(next);
    }
    return true;
}

}  // namespace

int32_t parseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) return 0;

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
        if (text.empty()) return 0;
    }

    uint32_t magnitude = 0;
    const bool valid = text.front() == '$' ? readHexMagnitude(text.substr(1), magnitude)
                                           : readDecimalMagnitude(text, magnitude);
    if (!valid) return 0;
    // Negation in 32-bit two's complement: -$80000000 stays 0x80000000.
    return int32_t(negative ? 0u - magnitude : magnitude);
}

int32_t readNumber(Platform& platform, InterpreterState& state) {
    readScriptLine(platform, state.pageFile, state.scriptLine);
    return parseNumber(state.scriptLine.text());
}

}  // namespace lantern
