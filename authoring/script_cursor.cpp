#include "authoring/script_cursor.h"

#include <algorithm>
#include <memory>

namespace lantern {

namespace {

// The script's bytes, handed out in the page file's buffer-sized pieces; counts what it gave.
class CountingReader : public ByteReader {
public:
    CountingReader(std::string_view bytes, size_t& delivered) : bytes_(bytes), delivered_(delivered) {}
    size_t read(uint8_t* buffer, size_t size, int&) override {
        const size_t n = std::min(size, bytes_.size() - delivered_);
        std::copy_n(bytes_.data() + delivered_, n, buffer);
        delivered_ += n;
        return n;
    }

private:
    std::string_view bytes_;
    size_t& delivered_;
};

}  // namespace

ScriptCursor::ScriptCursor(Platform& platform, std::string_view bytes) : platform_(platform) {
    file_.name = "(checked)";
    file_.reader = std::make_unique<CountingReader>(bytes, delivered_);
    file_.ended = false;
}

bool ScriptCursor::atEnd() { return atEndOfPageFile(platform_, file_); }

const ScriptLine& ScriptCursor::readLine() {
    lineStart_ = offset();
    readScriptLine(platform_, file_, line_);
    return line_;
}

uint8_t ScriptCursor::readCharacter() { return readPageCharacter(platform_, file_); }

size_t ScriptCursor::offset() const { return delivered_ - (file_.filled - file_.position); }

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
