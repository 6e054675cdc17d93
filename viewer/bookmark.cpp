#include "viewer/bookmark.h"

#include <array>
#include <optional>
#include <string>

#include "page_interpreter/number_rule.h"
#include "platform/halt.h"

namespace lantern {

namespace {

constexpr size_t kBookmarkLineLength = 255;
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kEndOfFileMark = 26;

// The first line of the bookmark, at most 255 characters; it ends at CR, at byte 26 or at
// the physical end, and a line feed alone is part of it. Nothing when it cannot be read.
std::optional<std::string> readFirstLine(Files& files, std::string_view name) {
    int error = 0;
    std::unique_ptr<ByteReader> reader = files.openForReading(name, error);
    if (!reader) return std::nullopt;
    std::string line;
    std::array<uint8_t, 512> chunk{};
    for (;;) {
        const size_t got = reader->read(chunk.data(), chunk.size(), error);
        if (error != 0) return std::nullopt;
        if (got == 0) return line;
        for (size_t i = 0; i < got; ++i) {
            if (chunk[i] == kCarriageReturn || chunk[i] == kEndOfFileMark) return line;
            if (line.size() < kBookmarkLineLength) line.push_back(char(chunk[i]));
        }
    }
}

[[noreturn]] void closeAndEnd(Viewer& viewer) {
    viewer.platform.graphics.closeGraph();
    throw Halt{0, {}};
}

}  // namespace

void resumeFromBookmark(Viewer& viewer) {
    const std::optional<std::string> line = readFirstLine(viewer.platform.files, viewer.bookmark.name);
    if (!line) return;
    viewer.state.currentPage = int16_t(uint16_t(uint32_t(parseNumber(*line))));
}

void saveBookmarkAndExit(Viewer& viewer) {
    Platform& platform = viewer.platform;
    const std::string bytes = std::to_string(viewer.state.currentPage) + "\r\n";
    // Written beside the old bookmark and renamed over it, so a full disk never leaves a
    // truncated one: either the new line is there whole or the old file is untouched.
    if (platform.files.replaceWhole(viewer.bookmark.name, bytes) != 0) {
        platform.graphics.clearDevice();
        platform.graphics.setColor(1);
        platform.graphics.outText(kBookmarkNotWritten);
        platform.speaker.delay(kBookmarkMessage_ms);
    }
    closeAndEnd(viewer);
}

}  // namespace lantern
