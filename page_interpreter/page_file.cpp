#include "page_interpreter/page_file.h"

#include <algorithm>
#include <cstring>

#include "platform/halt.h"

namespace lantern {

void haltWithRuntimeError(Platform& platform, int errorNumber, std::string_view unopenedScript) {
    const std::string report = runtimeErrorReport(errorNumber);
    platform.console.writeLine(report);
    throw Halt{errorNumber, report, std::string(unopenedScript)};
}

void openPageFile(Platform& platform, PageFile& file) {
    closePageFile(file);
    int error = 0;
    std::unique_ptr<ByteReader> reader = platform.files.openForReading(file.name, error);
    if (reader == nullptr) haltWithRuntimeError(platform, error != 0 ? error : pc_error::kFileNotFound, file.name);
    file.reader = std::move(reader);
    file.position = 0;
    file.filled = 0;
    file.ended = false;
}

void closePageFile(PageFile& file) {
    file.reader.reset();
    file.position = 0;
    file.filled = 0;
    file.ended = true;
}

namespace {

// Makes at least one unread byte available unless the file has ended. A byte 26 at the
// read position ends the file for good.
bool haveByte(Platform& platform, PageFile& file) {
    if (file.ended) return false;
    if (file.position == file.filled) {
        if (file.reader == nullptr) {
            file.ended = true;
            return false;
        }
        int error = 0;
        const size_t got = file.reader->read(file.buffer.data(), file.buffer.size(), error);
        if (error != 0) haltWithRuntimeError(platform, error);
        file.position = 0;
        file.filled = got;
        if (got == 0) {
            file.ended = true;
            return false;
        }
    }
    if (file.buffer[file.position] == kEndOfFileByte) {
        file.ended = true;
        return false;
    }
    return true;
}

}  // namespace

bool atEndOfPageFile(Platform& platform, PageFile& file) { return !haveByte(platform, file); }

uint8_t readPageCharacter(Platform& platform, PageFile& file) {
    uint8_t ch = kEndOfFileByte;
    nextPageCharacter(platform, file, ch);
    return ch;
}

bool nextPageCharacter(Platform& platform, PageFile& file, uint8_t& ch) {
    if (!haveByte(platform, file)) return false;
    ch = file.buffer[file.position++];
    return true;
}

void readScriptLine(Platform& platform, PageFile& file, ScriptLine& line) {
    line.length = 0;
    while (haveByte(platform, file)) {
        // Take the bytes of this buffer up to a carriage return or a 26 in one sweep: the
        // carriage return first, then a 26 only before it, so the rest of the buffer is not
        // searched again for every line.
        const uint8_t* start = file.buffer.data() + file.position;
        const size_t available = file.filled - file.position;
        const void* carriageReturn = std::memchr(start, kCarriageReturn, available);
        const size_t toLineEnd =
            carriageReturn != nullptr ? size_t(static_cast<const uint8_t*>(carriageReturn) - start) : available;
        const void* endOfFile = std::memchr(start, kEndOfFileByte, toLineEnd);
        const size_t run = endOfFile != nullptr ? size_t(static_cast<const uint8_t*>(endOfFile) - start) : toLineEnd;
        const size_t keep = std::min(run, kScriptLineLength - line.length);
        std::memcpy(line.characters.data() + line.length, start, keep);
        line.length = uint8_t(line.length + keep);
        file.position += run;
        if (run == available) continue;  // the line goes on in the next buffer
        if (start[run] == kEndOfFileByte) {
            file.ended = true;
            return;
        }
        ++file.position;  // the carriage return
        if (haveByte(platform, file) && file.buffer[file.position] == kLineFeed) ++file.position;
        return;
    }
}

}  // namespace lantern
