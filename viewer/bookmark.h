#pragma once
// The bookmark "resume": RESUME reads the page back, QUIT and Esc write it and end.

#include "viewer/viewer_state.h"

namespace lantern {

inline constexpr std::string_view kBookmarkNotWritten =
    "Unable to record \"resume\" location, probably disk is write-protected.";
inline constexpr uint16_t kBookmarkMessage_ms = 5000;

// Sets currentPage from the bookmark's first line, or changes nothing when the file
// cannot be opened or read. No range check: a page without a script stops the next cycle.
void resumeFromBookmark(Viewer& viewer);
// Replaces the bookmark whole with currentPage and CR LF, or, when that fails, leaves the
// old one untouched and shows the message for five seconds. Ends the program with 0.
[[noreturn]] void saveBookmarkAndExit(Viewer& viewer);

}  // namespace lantern
