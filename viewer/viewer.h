#pragma once
// The tutorial viewer: start-up and the page loop, run on a platform that a frontend
// provides (headless or a window). The book's layout (page names, the bookmark's name)
// comes with it.

#include "platform/platform.h"
#include "viewer/book_layout.h"

namespace lantern {

// The program entry. Never returns normally: the program ends by throwing Halt (QUIT or
// Esc with exit code 0, a run-time error, Ctrl-Break), which the frontend turns into the
// exit code.
[[noreturn]] void startViewer(Platform& platform);

}  // namespace lantern
