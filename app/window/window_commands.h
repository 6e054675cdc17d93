#pragma once
// What the window program does once the command line has been checked: the viewer on a
// book, or the preview of one page script.

#include <filesystem>
#include <string>

#include "app/book_folders.h"
#include "app/commands.h"
#include "viewer/book_layout.h"

namespace lantern {

int runWindowViewer(const BookFolders& folders, const std::string& printerTarget, const BookLayout& layout);
int runPreviewWindow(const std::filesystem::path& script);
// The viewer in the terminal, its speaker on the sound card (silent without one).
int runTerminalWithSoundCard(const WindowRequest& request);

}  // namespace lantern
