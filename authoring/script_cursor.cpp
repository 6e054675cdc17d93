#include "authoring/script_cursor.h"

#include <climits>
#include <vector>

namespace lantern {

// The page file's reader: hands the bytes on and notes, for the last kWindow of them, the
// place of each. The page file reads at most its buffer ahead of the cursor, so every byte
// the cursor still asks about is in the window. The line being read is measured byte by
// byte as the bytes arrive.
class PositionTracker : public ByteReader {
public:
    explicit PositionTracker(std::unique_ptr<ByteReader> inner) : inner_(std::move(inner)), window_(kWindow) {}

    size_t read(uint8_t* buffer, size_t size, int& error) override {
        if (error_ != 0) return 0;
        int failed = 0;
        const size_t got = inner_->read(buffer, size, failed);
        if (failed != 0) {
            error_ = failed;  // the script ends here; the caller says why
            return 0;
        }
        for (size_t i = 0; i < got; ++i) take(buffer[i]);
        (void)error;
        return got;
    }

    size_t delivered() const { return delivered_; }
    int error() const { return error_; }

    SourcePosition at(size_t offset) const {
        if (offset >= delivered_) return pendingCarriageReturn_ ? SourcePosition{line_ + 1, 1} : SourcePosition{line_, column_};
        return window_[offset % kWindow].position;
    }
    int byteAt(size_t offset) const { return window_[offset % kWindow].byte; }

    // Measures the line that starts at offset, from the bytes already here and those to come.
    void beginLine(size_t offset) {
        measured_ = PhysicalLine{};
        measuring_ = true;
        for (size_t i = offset; i < delivered_ && measuring_; ++i) measure(window_[i % kWindow].byte, window_[i % kWindow].position);
    }
    const PhysicalLine& physicalLine() {
        if (measuring_) measured_.end = at(delivered_);  // the line ran to the end of the file
        return measured_;
    }

    EndOfFileByte endOfFileByte() {
        if (endByte_.found && error_ == 0) {
            std::vector<uint8_t> chunk(65536);
            for (;;) {
                int failed = 0;
                const size_t got = inner_->read(chunk.data(), chunk.size(), failed);
                if (failed != 0 || got == 0) break;
                endByte_.bytesAfter += got;
            }
        }
        return endByte_;
    }

private:
    static constexpr size_t kWindow = 2 * sizeof(PageFile::buffer) + 2;
    struct Byte {
        SourcePosition position;
        uint8_t byte = 0;
    };

    void take(uint8_t byte) {
        if (pendingCarriageReturn_) {
            pendingCarriageReturn_ = false;
            if (byte != kLineFeed) newLine();
        }
        const SourcePosition here{line_, column_};
        window_[delivered_ % kWindow] = {here, byte};
        ++delivered_;
        if (endByte_.found) ++endByte_.bytesAfter;
        else if (byte == kEndOfFileByte) endByte_ = {true, here, 0};
        if (measuring_) measure(byte, here);
        if (byte == kLineFeed) newLine();
        else {
            if (byte == kCarriageReturn) pendingCarriageReturn_ = true;
            if (column_ < INT_MAX) ++column_;
        }
    }
    void newLine() {
        if (line_ < INT_MAX) ++line_;
        column_ = 1;
    }
    void measure(uint8_t byte, SourcePosition here) {
        if (byte == kCarriageReturn || byte == kEndOfFileByte) {
            measured_.end = here;
            measuring_ = false;
            return;
        }
        if (byte == kLineFeed && !measured_.hasLineFeed) {
            measured_.hasLineFeed = true;
            measured_.firstLineFeed = here;
        }
        if (measured_.length == kScriptLineLength) measured_.pastLastKept = here;
        ++measured_.length;
    }

    std::unique_ptr<ByteReader> inner_;
    std::vector<Byte> window_;
    size_t delivered_ = 0;
    int line_ = 1;
    int column_ = 1;
    bool pendingCarriageReturn_ = false;
    int error_ = 0;
    EndOfFileByte endByte_;
    bool measuring_ = false;
    PhysicalLine measured_;
};

ScriptCursor::ScriptCursor(Platform& platform, std::unique_ptr<ByteReader> reader) : platform_(platform) {
    file_.name = "(checked)";
    auto tracker = std::make_unique<PositionTracker>(std::move(reader));
    tracker_ = tracker.get();
    file_.reader = std::move(tracker);
    file_.ended = false;
}

ScriptCursor::~ScriptCursor() = default;

bool ScriptCursor::atEnd() { return atEndOfPageFile(platform_, file_); }

const ScriptLine& ScriptCursor::readLine() {
    const size_t start = offset();
    lineStart_ = tracker_->at(start);
    tracker_->beginLine(start);
    readScriptLine(platform_, file_, line_);
    return line_;
}

const PhysicalLine& ScriptCursor::physicalLine() const { return tracker_->physicalLine(); }

uint8_t ScriptCursor::readCharacter() { return readPageCharacter(platform_, file_); }

size_t ScriptCursor::offset() const { return tracker_->delivered() - (file_.filled - file_.position); }

SourcePosition ScriptCursor::position() const { return tracker_->at(offset()); }

int ScriptCursor::previousByte() const {
    const size_t at = offset();
    return at == 0 ? -1 : tracker_->byteAt(at - 1);
}

EndOfFileByte ScriptCursor::endOfFileByte() { return tracker_->endOfFileByte(); }

int ScriptCursor::readError() const { return tracker_->error(); }

}  // namespace lantern
