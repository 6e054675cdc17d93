#pragma once
// What the window program does once the command line has been checked: the viewer on a
// book, or the preview of one page script.

#include <filesystem>
#include <string>

#include "app/book_folders.h"
#include "viewer/book_layout.h"

namespace lantern {

int runWindowViewer(const BookFolders& folders, const std::string& printerTarget, const BookLayout& layout);
int runPreviewWindow(const std::filesystem::path& script);

}  // namespace lantern
