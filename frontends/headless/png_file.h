#pragma once
// PNG files of the screen: 1-bit pictures for render and golden images, colour pictures
// for what a reader sees (lit pixels in the display colour).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/bitmap.h"
#include "platform/display.h"

namespace lantern {

// The 640x200 screen stretched to 640x480 (4:3 with square pixels) by repeating rows.
Bitmap stretchToAspect(const Bitmap& screen);

// Writes lit pixels white and unlit black as a 1-bit greyscale PNG. False with a
// message in error when the file cannot be written.
bool writeBitmapPng(const std::filesystem::path& file, const Bitmap& picture, std::string& error);

// Writes lit pixels in colour, unlit black, as an 8-bit RGB PNG.
bool writeColourPng(const std::filesystem::path& file, const Bitmap& picture, Rgb lit, std::string& error);
// Writes a frame of the display as the reader saw it (an 8-bit RGB PNG).
bool writeFramePng(const std::filesystem::path& file, const Frame& frame, std::string& error);

// Reads a PNG; a pixel whose luminance is above half is lit. Nothing when unreadable.
std::optional<Bitmap> readBitmapPng(const std::filesystem::path& file);

}  // namespace lantern
