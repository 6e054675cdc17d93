#include "authoring/script_cursor.h"

#include <memory>

namespace lantern {

ScriptCursor::ScriptCursor(Platform& platform, std::string_view bytes) : platform_(platform) {
    file_.name = "(checked)";
    auto reader = std::make_unique<MemoryReader>(bytes);
    reader_ = reader.get();
    file_.reader = std::move(reader);
    file_.ended = false;
}

bool ScriptCursor::atEnd() { return atEndOfPageFile(platform_, file_); }

const ScriptLine& ScriptCursor::readLine() {
    lineStart_ = offset();
    readScriptLine(platform_, file_, line_);
    return line_;
}

uint8_t ScriptCursor::readCharacter() { return readPageCharacter(platform_, file_); }

size_t ScriptCursor::offset() const { return reader_->delivered() - (file_.filled - file_.position); }

SourcePositions::SourcePositions(std::string_view bytes) {
    lineStarts_.push_back(0);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') lineStarts_.push_back(i + 1);
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) lineStarts_.push_back(i + 1);
    }
}

SourcePosition SourcePositions::at(size_t offset) const {
    const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const size_t index = size_t(next - lineStarts_.begin()) - 1;
    return {int(index) + 1, int(offset - lineStarts_[index]) + 1};
}

}  // namespace lantern
