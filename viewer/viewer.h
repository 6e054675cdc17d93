#pragma once
// The tutorial viewer: start-up and the page loop, run on a platform that a frontend
// provides (headless or a window), on a book laid out as its book file says (classicBook()
// for a book without one).

#include "platform/platform.h"
#include "viewer/book_layout.h"

namespace lantern {

// The program entry. Never returns normally: the program ends by throwing Halt (QUIT or
// Esc with exit code 0, a run-time error, Ctrl-Break), which the frontend turns into the
// exit code.
[[noreturn]] void startViewer(Platform& platform, const BookLayout& layout);

}  // namespace lantern
