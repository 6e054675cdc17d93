#pragma once
// A page script read exactly as the interpreter reads it (its own PageFile, line reader
// and end rule), from bytes in memory, knowing at every moment where in those bytes it
// stands, so that a finding can name the place an editor shows.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "page_interpreter/page_file.h"
#include "platform/memory_reader.h"
#include "platform/platform.h"

namespace lantern {

class ScriptCursor {
public:
    // platform serves only the reader's error path, which bytes in memory never take.
    ScriptCursor(Platform& platform, std::string_view bytes);

    bool atEnd();
    // The next line as the interpreter reads it; lineStart() is where it begins.
    const ScriptLine& readLine();
    const ScriptLine& line() const { return line_; }
    size_t lineStart() const { return lineStart_; }
    // The next character of a text body (26 at the end); its place is offset() before the call.
    uint8_t readCharacter();
    // Offset of the next unread byte.
    size_t offset() const;

private:
    Platform& platform_;
    PageFile file_;
    ScriptLine line_;
    size_t lineStart_ = 0;
    const MemoryReader* reader_;  // the page file's; tells how much it has handed out
};

// Line and column (both from 1) of a byte offset as an editor counts them: a line ends at
// a line feed, at a carriage return with a line feed, or at a carriage return alone.
struct SourcePosition {
    int line = 1;
    int column = 1;
};

class SourcePositions {
public:
    explicit SourcePositions(std::string_view bytes);
    SourcePosition at(size_t offset) const;
    // Editor line number of the offset.
    int lineOf(size_t offset) const { return at(offset).line; }

private:
    std::vector<size_t> lineStarts_;
};

}  // namespace lantern
