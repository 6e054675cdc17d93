#pragma once
// Where the window's screenshots and recordings go: `lantern/` in the user's pictures
// folder (XDG_PICTURES_DIR, else what `xdg-user-dir PICTURES` says, else ~/Pictures),
// named after the book and numbered on from the highest number there: `book-0001.png`,
// its 4:3 copy `book-0001-4x3.png`, a recording `book-0002.gif`. Every file is made as a
// new one: nothing there is ever replaced or written through.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/gif_file.h"
#include "pc/display.h"

namespace lantern {

struct CaptureFolder {
    std::filesystem::path folder;
    std::string stem;  // the book's name as a file name
};

// The pictures folder as the desktop names it; environment as given (home: $HOME).
std::filesystem::path userPicturesFolder();

// The captures of the book in folder (not made yet).
CaptureFolder captureFolderFor(const std::filesystem::path& book);

// The highest number of a capture of this stem in the folder (0 when none).
int highestCaptureNumber(const CaptureFolder& captures);

// Writes the 640x200 PNG (its pixel shape recorded) and its 4:3 copy under the next number;
// the files written, or nothing with the reason in error.
std::optional<std::vector<std::filesystem::path>> saveScreenshot(const CaptureFolder& captures, const Frame& frame,
                                                                 std::string& error);

// Starts a recording under the next number; nullptr with the reason in error.
std::unique_ptr<GifRecording> startRecording(const CaptureFolder& captures, std::filesystem::path& file,
                                             std::string& error);

}  // namespace lantern
