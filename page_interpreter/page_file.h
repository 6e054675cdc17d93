#pragma once
// The page script as the interpreter reads it: a file of bytes that ends at its physical
// end or at its first byte 26 (nothing after a 26 is ever read), taken either as lines
// or one character at a time. The file is streamed through a small buffer, so a huge
// script is never held whole.
//
// Lines: a carriage return ends a line and one line feed right after it belongs to the
// line end; a line feed anywhere else is a character of the line. A line keeps its first
// 80 characters; the rest, up to and including its line end, is skipped.
//
// A file that cannot be opened or read ends the program: the run-time error report is
// written at the console's cursor and Halt is thrown with the PC error number.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/platform.h"

namespace lantern {

inline constexpr size_t kScriptLineLength = 80;
inline constexpr uint8_t kEndOfFileByte = 26;
inline constexpr uint8_t kCarriageReturn = 13;
inline constexpr uint8_t kLineFeed = 10;

// The line most recently read as a line: at most 80 characters, never its line end.
struct ScriptLine {
    std::array<char, kScriptLineLength> characters{};
    uint8_t length = 0;

    std::string_view text() const { return {characters.data(), length}; }
    bool empty() const { return length == 0; }
    bool operator==(std::string_view other) const { return text() == other; }
};

struct PageFile {
    std::string name;  // set by the caller before runPageScript
    std::unique_ptr<ByteReader> reader;  // open only while a script runs
    std::array<uint8_t, 4096> buffer{};
    size_t position = 0;  // next unread byte in buffer
    size_t filled = 0;    // bytes of buffer holding file data
    bool ended = false;   // physical end or byte 26 met; nothing more is read

    bool isOpen() const { return reader != nullptr; }
};

// Writes the run-time error report for errorNumber at the console's cursor and ends the
// program with that number; unopenedScript names the script when opening it failed.
[[noreturn]] void haltWithRuntimeError(Platform& platform, int errorNumber, std::string_view unopenedScript = {});

// Opens file.name through the platform's files, at its start. Halts when it cannot.
void openPageFile(Platform& platform, PageFile& file);
// Closes the file; closing a closed file does nothing.
void closePageFile(PageFile& file);

// True at the physical end or at a byte 26. May read ahead; halts when a read fails.
bool atEndOfPageFile(Platform& platform, PageFile& file);
// The next character; at the end of the file it gives 26 and moves nothing.
uint8_t readPageCharacter(Platform& platform, PageFile& file);
// The end test and the next character in one: false at the physical end or at a byte 26
// (ch untouched), else the next character in ch.
bool nextPageCharacter(Platform& platform, PageFile& file, uint8_t& ch);
// Reads the next line into line; at the end of the file the empty line.
void readScriptLine(Platform& platform, PageFile& file, ScriptLine& line);

}  // namespace lantern
