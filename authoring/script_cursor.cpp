#include "authoring/script_cursor.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace lantern {

namespace {

// Line and column arithmetic stops at INT_MAX, as counting one byte at a time would.
int saturated(int64_t value) { return value > INT_MAX ? INT_MAX : int(value); }

// The first `byte` in [from, end), or end.
const uint8_t* find(const uint8_t* from, const uint8_t* end, uint8_t byte) {
    const void* found = std::memchr(from, byte, size_t(end - from));
    return found != nullptr ? static_cast<const uint8_t*>(found) : end;
}

}  // namespace

// The page file's reader: hands the bytes on and keeps the last kWindow of them, so that
// the place of any byte the cursor still asks about can be worked out. The page file reads
// at most its buffer ahead of the cursor, so every such byte is in the window. Places are
// counted from one line break to the next (found by memchr), never byte by byte, and only
// as far as someone asks; the line being read is measured the same way as its bytes arrive.
class PositionTracker : public ByteReader {
public:
    explicit PositionTracker(std::unique_ptr<ByteReader> inner) : inner_(std::move(inner)) {}

    size_t read(uint8_t* buffer, size_t size, int& error) override {
        if (error_ != 0) return 0;
        int failed = 0;
        const size_t got = inner_->read(buffer, size, failed);
        if (failed != 0) {
            error_ = failed;  // the script ends here; the caller says why
            return 0;
        }
        for (size_t done = 0; done < got;) {
            const size_t piece = std::min(got - done, kLargestPiece);
            take(buffer + done, piece);
            done += piece;
        }
        (void)error;
        return got;
    }

    size_t delivered() const { return delivered_; }
    int error() const { return error_; }

    // The place of the byte at offset (or of the next byte to come, at delivered()). The
    // offsets asked for never go back, except to bytes the window still holds.
    SourcePosition at(size_t offset) {
        if (measuredToCarriageReturn_ && offset > walker_.offset && offset - walker_.offset <= 2) {
            // The start of the line after a measured one, just past its carriage return
            // and the line feed with it: the first column of the next line, as a walk over
            // those one or two bytes would count it.
            const size_t afterReturn = walker_.offset + 1;
            const bool lineFeedNext = afterReturn < delivered_ && byteAt(afterReturn) == kLineFeed;
            if (offset == afterReturn + (lineFeedNext ? 1 : 0)) return {saturated(int64_t(walker_.line) + 1), 1};
        }
        measuredToCarriageReturn_ = false;  // the walker may leave the carriage return
        walk(walker_, offset);
        return placeOfNext(walker_);
    }
    int byteAt(size_t offset) const { return window_[offset % kWindow]; }

    // Measures the line that starts at offset (at place), from the bytes already here and
    // those to come.
    void beginLine(size_t offset, SourcePosition place) {
        measuredToCarriageReturn_ = false;
        measured_ = PhysicalLine{};
        line_ = MeasuredLine{offset, place, 0, 0};
        measuring_ = true;
        unmeasuredHere_ = true;
    }
    // The usual line, taken before it is read: it starts at offset (at place) and its length
    // characters lie in the page file's buffer, none a line feed, and a carriage return after
    // them. Its measure is known without counting.
    void beginShortLine(size_t offset, SourcePosition place, size_t length) {
        line_ = MeasuredLine{offset, place, 0, 0};
        measured_ = PhysicalLine{};
        measured_.length = length;
        unmeasuredHere_ = false;
        endMeasuredLine(offset + length, true);
    }
    // The line reader has read the line and stands at offset, past its line end. A line
    // read from bytes that were all here at its start is measured now, from where the
    // reader stopped: the bytes are not searched for its end a second time.
    void endLine(size_t offset) {
        if (!unmeasuredHere_) return;
        unmeasuredHere_ = false;
        const size_t start = line_.start;
        size_t contentEnd = offset;
        uint8_t stopByte = kEndOfFileByte;  // before a line end: a 26 or the end of the file
        if (offset > start && byteAt(offset - 1) == kCarriageReturn) {
            contentEnd = offset - 1;
            stopByte = kCarriageReturn;
        } else if (offset - start >= 2 && byteAt(offset - 1) == kLineFeed && byteAt(offset - 2) == kCarriageReturn) {
            contentEnd = offset - 2;
            stopByte = kCarriageReturn;
        }
        forEachWindowSpan(start, contentEnd, [this](const uint8_t* bytes, size_t size, size_t first) {
            countLength(bytes, size, first);
        });
        if (contentEnd < delivered_) endMeasuredLine(contentEnd, stopByte == kCarriageReturn);
    }
    const PhysicalLine& physicalLine() {
        if (measuring_) measured_.end = placeInLine(delivered_);  // the line ran to the end of the file
        return measured_;
    }

    EndOfFileByte endOfFileByte() {
        if (endByte_.found && error_ == 0) {
            const std::unique_ptr<uint8_t[]> chunk(new uint8_t[kCountingChunk]);
            for (;;) {
                int failed = 0;
                const size_t got = inner_->read(chunk.get(), kCountingChunk, failed);
                if (failed != 0 || got == 0) break;
                endByte_.bytesAfter += got;
            }
        }
        return endByte_;
    }

private:
    static constexpr size_t kWindow = 2 * sizeof(PageFile::buffer) + 2;
    static constexpr size_t kLargestPiece = sizeof(PageFile::buffer);
    static constexpr size_t kCountingChunk = 65536;
    static constexpr size_t kShortSpan = 4;

    // Line and column as counted over the bytes before offset; a carriage return last of
    // them ends its line only once the next byte is known not to be a line feed.
    struct Walk {
        size_t offset = 0;
        int line = 1;
        int column = 1;
        bool pendingCarriageReturn = false;
    };
    // The line being measured: where it starts, and the line feeds met in it so far.
    struct MeasuredLine {
        size_t start = 0;
        SourcePosition startPlace;
        int64_t lineFeeds = 0;
        size_t afterLastLineFeed = 0;  // offset; valid when lineFeeds > 0
    };

    // The place of the byte at w.offset, which is nextByte (-1: not yet delivered).
    static SourcePosition placeOf(const Walk& w, int nextByte) {
        if (w.pendingCarriageReturn && nextByte != kLineFeed) return {saturated(int64_t(w.line) + 1), 1};
        return {w.line, w.column};
    }
    SourcePosition placeOfNext(const Walk& w) const {
        return placeOf(w, w.offset < delivered_ ? byteAt(w.offset) : -1);
    }

    // Calls f(bytes, size, offset of bytes[0]) for the window's bytes from..to in order.
    template <typename F>
    void forEachWindowSpan(size_t from, size_t to, F&& f) const {
        while (from < to) {
            const size_t index = from % kWindow;
            const size_t size = std::min(to - from, kWindow - index);
            f(window_.get() + index, size, from);
            from += size;
        }
    }

    void walk(Walk& w, size_t to) const {
        forEachWindowSpan(w.offset, to, [&w](const uint8_t* bytes, size_t size, size_t) { walkSpan(w, bytes, size); });
    }

    static void newLine(Walk& w) {
        w.line = saturated(int64_t(w.line) + 1);
        w.column = 1;
    }

    static void step(Walk& w, uint8_t byte) {
        if (w.pendingCarriageReturn) {
            w.pendingCarriageReturn = false;
            if (byte != kLineFeed) newLine(w);
        }
        if (byte == kLineFeed) {
            newLine(w);
            return;
        }
        if (byte == kCarriageReturn) w.pendingCarriageReturn = true;
        w.column = saturated(int64_t(w.column) + 1);
    }

    // Counts over the bytes as a carriage return, a line feed, or the two together end a
    // line. The few bytes of a line end are stepped over one by one, longer runs searched.
    static void walkSpan(Walk& w, const uint8_t* bytes, size_t size) {
        if (size <= kShortSpan) {
            for (size_t i = 0; i < size; ++i) step(w, bytes[i]);
            w.offset += size;
            return;
        }
        const uint8_t* const end = bytes + size;
        const uint8_t* lineFeed = find(bytes, end, kLineFeed);
        const uint8_t* carriageReturn = find(bytes, end, kCarriageReturn);
        for (const uint8_t* at = bytes; at != end;) {
            if (w.pendingCarriageReturn) {
                w.pendingCarriageReturn = false;
                if (*at != kLineFeed) newLine(w);
            }
            const uint8_t* next = std::min(lineFeed, carriageReturn);
            w.column = saturated(int64_t(w.column) + (next - at));
            if (next == end) break;
            if (next == lineFeed) {
                newLine(w);
                lineFeed = find(next + 1, end, kLineFeed);
            } else {
                w.column = saturated(int64_t(w.column) + 1);
                w.pendingCarriageReturn = true;
                carriageReturn = find(next + 1, end, kCarriageReturn);
            }
            at = next + 1;
        }
        w.offset += size;
    }

    void take(const uint8_t* bytes, size_t size) {
        if (unmeasuredHere_) {
            // More bytes come within the line: it is measured as they arrive, from the
            // bytes that were here at its start on.
            unmeasuredHere_ = false;
            forEachWindowSpan(line_.start, delivered_, [this](const uint8_t* bytes, size_t size, size_t first) {
                if (measuring_) measure(bytes, size, first);
            });
        }
        if (delivered_ + size > capacity_ && capacity_ < kWindow) grow(delivered_ + size);
        // The bytes about to leave the window are counted first.
        if (delivered_ + size > kWindow && walker_.offset < delivered_ + size - kWindow) {
            measuredToCarriageReturn_ = false;
            walk(walker_, delivered_ + size - kWindow);
        }
        const size_t index = delivered_ % kWindow;
        const size_t first = std::min(size, kWindow - index);
        std::memcpy(window_.get() + index, bytes, first);
        std::memcpy(window_.get(), bytes + first, size - first);

        if (endByte_.found) {
            endByte_.bytesAfter += size;
        } else if (const void* end = std::memchr(bytes, kEndOfFileByte, size)) {
            const size_t at = size_t(static_cast<const uint8_t*>(end) - bytes);
            Walk peek = walker_;
            walk(peek, delivered_ + at);
            endByte_ = {true, placeOf(peek, kEndOfFileByte), size - at - 1};
        }
        if (measuring_) measure(bytes, size, delivered_);
        delivered_ += size;
    }

    // A script shorter than the window is held in as little as it needs: the window starts
    // empty and grows, until its full size, as the bytes come (all of them still in place,
    // since none has wrapped around yet).
    void grow(size_t needed) {
        const size_t capacity = std::min(kWindow, std::max(needed, 2 * capacity_));
        std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]);
        if (delivered_ > 0) std::memcpy(grown.get(), window_.get(), delivered_);
        window_ = std::move(grown);
        capacity_ = capacity;
    }

    // The place of a byte of the measured line, which holds no carriage return before it.
    SourcePosition placeInLine(size_t offset) const {
        if (line_.lineFeeds == 0)
            return {line_.startPlace.line,
                    saturated(int64_t(line_.startPlace.column) + int64_t(offset - line_.start))};
        return {saturated(int64_t(line_.startPlace.line) + line_.lineFeeds),
                saturated(int64_t(offset - line_.afterLastLineFeed) + 1)};
    }

    // Bytes of the measured line from offset on, up to its carriage return or byte 26.
    void measure(const uint8_t* bytes, size_t size, size_t offset) {
        const uint8_t* const end = bytes + size;
        const uint8_t* const carriageReturn = find(bytes, end, kCarriageReturn);
        const uint8_t* const stop = find(bytes, carriageReturn, kEndOfFileByte);
        const size_t length = size_t(stop - bytes);
        countLength(bytes, length, offset);
        if (stop != end) endMeasuredLine(offset + length, stop == carriageReturn);
    }

    // Bytes of the measured line, none of them its end.
    void countLength(const uint8_t* bytes, size_t length, size_t offset) {
        const uint8_t* const stop = bytes + length;
        // The 81st character sits after exactly 80, wherever the line feeds fall.
        if (measured_.length <= kScriptLineLength && measured_.length + length > kScriptLineLength) {
            const size_t kept = kScriptLineLength - measured_.length;
            countLineFeeds(bytes, bytes + kept, offset);
            measured_.pastLastKept = placeInLine(offset + kept);
            countLineFeeds(bytes + kept, stop, offset + kept);
        } else {
            countLineFeeds(bytes, stop, offset);
        }
        measured_.length += length;
    }

    // The measured line ends at its carriage return or byte 26 at offset.
    void endMeasuredLine(size_t offset, bool atCarriageReturn) {
        measured_.end = placeInLine(offset);
        measuring_ = false;
        // The count up to the line's end is known now: the next place asked for, the
        // next line's start, is counted from here.
        walker_ = Walk{offset, measured_.end.line, measured_.end.column, false};
        measuredToCarriageReturn_ = atCarriageReturn;
    }

    void countLineFeeds(const uint8_t* from, const uint8_t* to, size_t offset) {
        for (const uint8_t* lineFeed = find(from, to, kLineFeed); lineFeed != to;
             lineFeed = find(lineFeed + 1, to, kLineFeed)) {
            const size_t at = offset + size_t(lineFeed - from);
            if (!measured_.hasLineFeed) {
                measured_.hasLineFeed = true;
                measured_.firstLineFeed = placeInLine(at);
            }
            ++line_.lineFeeds;
            line_.afterLastLineFeed = at + 1;
        }
    }

    std::unique_ptr<ByteReader> inner_;
    std::unique_ptr<uint8_t[]> window_;  // byte at offset o in window_[o % kWindow]
    size_t capacity_ = 0;                // of window_: kWindow once the script is that long
    size_t delivered_ = 0;
    Walk walker_;
    int error_ = 0;
    EndOfFileByte endByte_;
    bool measuring_ = false;
    bool measuredToCarriageReturn_ = false;  // walker_ stands on the measured line's carriage return
    bool unmeasuredHere_ = false;            // the line begun has bytes here that endLine will measure
    MeasuredLine line_;
    PhysicalLine measured_;
};

ScriptCursor::ScriptCursor(Platform& platform, std::unique_ptr<ByteReader> reader) : platform_(platform) {
    state_.pageFile.name = "(checked)";
    auto tracker = std::make_unique<PositionTracker>(std::move(reader));
    tracker_ = tracker.get();
    state_.pageFile.reader = std::move(tracker);
    state_.pageFile.ended = false;
}

ScriptCursor::~ScriptCursor() = default;

bool ScriptCursor::atEnd() { return atEndOfPageFile(platform_, state_.pageFile); }

const ScriptLine& ScriptCursor::readLine() {
    const size_t start = offset();
    lineStart_ = tracker_->at(start);
    if (const std::optional<size_t> length = shortLineAhead()) tracker_->beginShortLine(start, lineStart_, *length);
    else tracker_->beginLine(start, lineStart_);
    readScriptLine(platform_, state_.pageFile, state_.scriptLine);
    tracker_->endLine(offset());  // a short line is measured already
    return state_.scriptLine;
}

// Most lines are short, whole in the buffer and end at a carriage return: their measure is
// their length.
std::optional<size_t> ScriptCursor::shortLineAhead() const {
    const uint8_t* const bytes = state_.pageFile.buffer.data() + state_.pageFile.position;
    const uint8_t* const bufferEnd = state_.pageFile.buffer.data() + state_.pageFile.filled;
    const uint8_t* const lineEnd = find(bytes, bufferEnd, kCarriageReturn);
    const size_t length = size_t(lineEnd - bytes);
    if (state_.pageFile.ended || lineEnd == bufferEnd || length > kScriptLineLength) return std::nullopt;
    if (std::memchr(bytes, kLineFeed, length) != nullptr || std::memchr(bytes, kEndOfFileByte, length) != nullptr)
        return std::nullopt;
    return length;
}

const PhysicalLine& ScriptCursor::physicalLine() const { return tracker_->physicalLine(); }

size_t ScriptCursor::offset() const {
    return tracker_->delivered() - (state_.pageFile.filled - state_.pageFile.position);
}

SourcePosition ScriptCursor::placeOf(size_t offset) const { return tracker_->at(offset); }

EndOfFileByte ScriptCursor::endOfFileByte() { return tracker_->endOfFileByte(); }

int ScriptCursor::readError() const { return tracker_->error(); }

}  // namespace lantern
