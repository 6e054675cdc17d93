#pragma once
// A page script read exactly as the interpreter reads it (its own interpreter state, whose
// page file the commands read too, its line reader and end rule), streamed from a reader,
// knowing at every moment where in the file it stands, so that a finding can name the
// place an editor shows. Memory stays flat whatever the file's size: only the last few
// kilobytes are remembered, and a line longer than that is measured as it goes by, never
// held.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "page_interpreter/interpreter_state.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace lantern {

// Line and column (both from 1) of a byte as an editor counts them: a line ends at a line
// feed, at a carriage return with a line feed, or at a carriage return alone.
struct SourcePosition {
    int line = 1;
    int column = 1;
};

// What the line reader took of the line most recently read, up to its carriage return,
// its byte 26 or the end of the file: its length, where its first line feed falls and
// where it passes 80 characters.
struct PhysicalLine {
    size_t length = 0;
    bool hasLineFeed = false;
    SourcePosition firstLineFeed;
    SourcePosition pastLastKept;  // the 81st character, when length > 80
    SourcePosition end;           // its carriage return, byte 26 or the end of the file
};

// The first byte 26 of a file and how many bytes follow it, which nobody reads.
struct EndOfFileByte {
    bool found = false;
    SourcePosition at;
    uint64_t bytesAfter = 0;
};

class PositionTracker;

class ScriptCursor {
public:
    // platform serves only the page file's error path: a failing read is kept (see
    // readError) and ends the script instead.
    ScriptCursor(Platform& platform, std::unique_ptr<ByteReader> reader);
    ~ScriptCursor();

    bool atEnd();
    // The next line as the interpreter reads it; lineStart() is where it begins.
    const ScriptLine& readLine();
    const ScriptLine& line() const { return state_.scriptLine; }
    SourcePosition lineStart() const { return lineStart_; }
    const PhysicalLine& physicalLine() const;
    // The offset of the next unread byte.
    size_t offset() const;
    // The place of a byte met since the last line was read or the last place was asked
    // for: of a text body's characters, only those told of are placed.
    SourcePosition placeOf(size_t offset) const;
    // Once the script has ended: its first byte 26, reading what follows to count it.
    EndOfFileByte endOfFileByte();
    // The PC error number of a read that failed (0: none).
    int readError() const;
    // The state the commands run on: its page file and line are the cursor's.
    InterpreterState& state() { return state_; }

private:
    // The length of the next line when it is short, whole in the buffer and ends at a
    // carriage return, with no line feed or byte 26 in it.
    std::optional<size_t> shortLineAhead() const;

    Platform& platform_;
    InterpreterState state_;
    SourcePosition lineStart_;
    PositionTracker* tracker_;  // the page file's reader
};

}  // namespace lantern
