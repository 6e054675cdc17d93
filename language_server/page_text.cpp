/*
 * Turns the editor's UTF-8 text into code page 437 bytes, one byte per character, and maps places
 * between those bytes and the editor's line and character counts. The constructor decodes each
 * character, stores its byte, and records how many UTF-8 bytes it took. It then finds the line
 * starts in the byte text. Positions are counted by summing those per-byte widths from a line's
 * start. utf8FromPageBytes goes the other way, from bytes back to UTF-8.
 */
#include "language_server/page_text.h"

#include <algorithm>
#include <array>

#include "pc/cp437.h"
#include "pc/text_mirror.h"

namespace lantern {

namespace {

constexpr char kUnencodable = '?';

// The code page's upper half by code point, for the way back from the editor's text.
struct UpperHalfEntry {
    char32_t codePoint;
    uint8_t code;
};
// Built at compile time and sorted by code point, so codeOf can binary-search the 128 upper-half
// characters instead of scanning them.
constexpr auto kUpperHalfByCodePoint = [] {
    std::array<UpperHalfEntry, 128> entries{};
    for (size_t code = 128; code < 256; ++code) entries[code - 128] = {kCp437ToUnicode[code], uint8_t(code)};
    std::sort(entries.begin(), entries.end(),
              [](const UpperHalfEntry& a, const UpperHalfEntry& b) { return a.codePoint < b.codePoint; });
    return entries;
}();

// ASCII passes straight through; any other code point missing from the table becomes "?".
uint8_t codeOf(char32_t codePoint) {
    if (codePoint < 128) return uint8_t(codePoint);
    const auto* found =
        std::lower_bound(kUpperHalfByCodePoint.begin(), kUpperHalfByCodePoint.end(), codePoint,
                         [](const UpperHalfEntry& entry, char32_t wanted) { return entry.codePoint < wanted; });
    if (found != kUpperHalfByCodePoint.end() && found->codePoint == codePoint) return found->code;
    return uint8_t(kUnencodable);
}

// The code point at text[at] and its length in bytes; a malformed sequence is one byte,
// U+FFFD (the JSON reader lets none through, but the text may come from elsewhere).
char32_t decodeUtf8(std::string_view text, size_t at, size_t& length) {
    const auto lead = uint8_t(text[at]);
    length = 1;
    if (lead < 0x80) return lead;
    // Lead 0xC0-0xDF expects 2 bytes, 0xE0-0xEF 3, 0xF0 and up 4; a stray continuation byte
    // (0x80-0xBF) gives 0 and is malformed.
    size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (expected == 0 || lead > 0xF4 || at + expected > text.size()) return 0xFFFD;
    // The mask keeps the lead's payload bits: for 0xE2, expected 3 gives 0x7F >> 3 = 0x0F, the low
    // four bits.
    char32_t codePoint = lead & (0x7F >> expected);
    for (size_t i = 1; i < expected; ++i) {
        const auto next = uint8_t(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    length = expected;
    return codePoint;
}


}  // namespace

PageText::PageText(std::string_view utf8) {
    bytes_.reserve(utf8.size());
    utf8Widths_.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 1;
        const char32_t codePoint = decodeUtf8(utf8, at, length);
        bytes_ += char(codeOf(codePoint));
        // A malformed byte was U+FFFD in the editor's eyes: three UTF-8 bytes, one UTF-16 unit.
        const size_t width = codePoint == 0xFFFD ? 3 : length;
        utf8Widths_.push_back(uint8_t(width));
        // Any wider character, U+FFFD included, turns off the fast path of positionOf and
        // offsetOf.
        if (width != 1) allSingleUnits_ = false;
        at += length;
    }
    lineStarts_.push_back(0);
    for (size_t at = 0; at < bytes_.size(); ++at) {
        // For CR LF, the CR is stepped over so only one line start is pushed, after the LF:
        // "a\r\nb" gives starts 0 and 3.
        if (bytes_[at] == '\r' && at + 1 < bytes_.size() && bytes_[at + 1] == '\n') ++at;
        if (bytes_[at] == '\r' || bytes_[at] == '\n') lineStarts_.push_back(at + 1);
    }
}

size_t PageText::lineStart(int line) const {
    if (line < 0) return 0;
    if (size_t(line) >= lineStarts_.size()) return bytes_.size();
    return lineStarts_[size_t(line)];
}

size_t PageText::lineEnd(int line) const {
    if (line < 0) return 0;
    if (size_t(line) + 1 >= lineStarts_.size()) return bytes_.size();
    size_t end = lineStarts_[size_t(line) + 1] - 1;
    if (bytes_[end] == '\n' && end > lineStarts_[size_t(line)] && bytes_[end - 1] == '\r') --end;
    return end;
}

int PageText::lineOf(size_t offset) const {
    // upper_bound minus one is the last start not past offset; an offset just after a final line
    // end lies on the empty last line.
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return int(after - lineStarts_.begin()) - 1;
}

std::string_view PageText::lineBytes(int line) const {
    const size_t start = lineStart(line);
    return std::string_view(bytes_).substr(start, lineEnd(line) - start);
}

int PageText::unitsOf(size_t offset, PositionEncoding encoding) const {
    const uint8_t width = utf8Widths_[offset];
    if (encoding == PositionEncoding::Utf8) return width;
    // In UTF-16 only four-byte characters need a surrogate pair; the rest take one unit each.
    return width == 4 ? 2 : 1;
}

TextPosition PageText::positionOf(size_t offset, PositionEncoding encoding) const {
    offset = std::min(offset, bytes_.size());
    const int line = lineOf(offset);
    const size_t start = lineStarts_[size_t(line)];
    if (allSingleUnits_) return {line, int(offset - start)};
    int character = 0;
    for (size_t at = start; at < offset; ++at) character += unitsOf(at, encoding);
    return {line, character};
}

size_t PageText::offsetOf(TextPosition position, PositionEncoding encoding) const {
    if (position.line < 0) return 0;
    if (size_t(position.line) >= lineStarts_.size()) return bytes_.size();
    const size_t start = lineStart(position.line);
    const size_t end = lineEnd(position.line);
    if (position.character <= 0) return start;
    if (allSingleUnits_) return std::min(end, start + size_t(position.character));
    int character = 0;
    size_t at = start;
    // A place inside a character (half a surrogate pair) is the character's start.
    while (at < end && character + unitsOf(at, encoding) <= position.character) character += unitsOf(at++, encoding);
    return at;
}

TextPosition PageText::positionOfFinding(int line, int column, PositionEncoding encoding) const {
    const size_t start = lineStart(line - 1);
    const size_t end = lineEnd(line - 1);
    const size_t offset = std::min(end, start + size_t(std::max(column, 1) - 1));
    return positionOf(offset, encoding);
}

std::string utf8FromPageBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = uint8_t(byte);
        appendUtf8(out, code < 128 ? char32_t(code) : kCp437ToUnicode[code]);
    }
    return out;
}

}  // namespace lantern
