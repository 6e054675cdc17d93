#pragma once
// A page script as the editor holds it and as the program reads it. The editor sends
// Unicode text; the script is bytes in code page 437 whose lines end at a carriage
// return (with or without a line feed after it) or at a line feed alone, the same rule by
// which the check counts lines. Each byte stands for one character of the editor's text,
// so a place is mapped exactly both ways, in UTF-16 code units (the protocol's default)
// or in UTF-8 bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

enum class PositionEncoding : uint8_t { Utf16, Utf8 };

// A place as the protocol counts it: line and character from 0.
struct TextPosition {
    int line = 0;
    int character = 0;
    bool operator==(const TextPosition&) const = default;
};

struct TextRange {
    TextPosition start;
    TextPosition end;
};

class PageText {
public:
    PageText() : PageText(std::string_view{}) {}
    // The editor's text (UTF-8). A character that code page 437 lacks becomes "?" in the
    // bytes and keeps its own width in the editor's units.
    explicit PageText(std::string_view utf8);

    const std::string& bytes() const { return bytes_; }
    size_t lineCount() const { return lineStarts_.size(); }
    // The byte offset where a line (from 0) begins, and the offset of its line end (or of
    // the end of the text for the last line).
    size_t lineStart(int line) const;
    size_t lineEnd(int line) const;
    // The line (from 0) an offset lies on.
    int lineOf(size_t offset) const;
    // The bytes of a line without its line end.
    std::string_view lineBytes(int line) const;

    TextPosition positionOf(size_t offset, PositionEncoding encoding) const;
    // The offset of a place; a character past the line's end is its end, a line past the
    // last is the end of the text.
    size_t offsetOf(TextPosition position, PositionEncoding encoding) const;
    // The place of the check's line and column (both from 1, the column in bytes).
    TextPosition positionOfFinding(int line, int column, PositionEncoding encoding) const;

private:
    int unitsOf(size_t offset, PositionEncoding encoding) const;

    std::string bytes_;
    // For each byte, how many UTF-8 bytes its character takes in the editor's text (1 ... 4);
    // a character of 4 takes 2 UTF-16 units, every other one.
    std::vector<uint8_t> utf8Widths_;
    bool allSingleUnits_ = true;  // only ASCII: every unit count is the byte count
    std::vector<size_t> lineStarts_;
};

// The bytes (code page 437) as the editor's text: UTF-8.
std::string utf8FromPageBytes(std::string_view bytes);

}  // namespace lantern
