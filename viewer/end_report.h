#pragma once
// What a reader is told when the book ends because a page script could not be opened (a
// page the book lacks): which page and which file, in one line, besides the classic
// run-time error report, which stays as it is. Every frontend says it the same way.

#include <string>
#include <string_view>

#include "platform/halt.h"
#include "platform/platform.h"

namespace lantern {

// "the book has no page 5: there is no file book/5" when the run ended on a script that
// could not be opened, "" for any other end. file: that script's file as the reader finds
// it (a path, or the site's address of it).
std::string unopenedPageLine(const Halt& halt, std::string_view file);

// Shows the text screen, which holds the report already, with the line under it; the
// frontend then presents the screen.
void showUnopenedPage(Platform& platform, std::string_view line);

}  // namespace lantern
