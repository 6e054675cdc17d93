#pragma once
// PNG files of the screen, one bit a pixel as the screen has them: a palette of black and
// the colour lit pixels show in (white for render, sheets and golden images; the display
// colour for what a reader sees).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "pc/bitmap.h"
#include "pc/display.h"

namespace lantern {

// The 640x200 screen stretched to 640x480 (4:3 with square pixels) by repeating rows.
Bitmap stretchToAspect(const Bitmap& screen);

// Writes lit pixels white and unlit black as a 1-bit palette PNG. False with a message
// in error when the file cannot be written.
bool writeBitmapPng(const std::filesystem::path& file, const Bitmap& picture, std::string& error);

// Writes lit pixels in colour, unlit black, as a 1-bit palette PNG.
bool writeColourPng(const std::filesystem::path& file, const Bitmap& picture, Rgb lit, std::string& error);
// Writes a frame of the display as the reader saw it (a 1-bit palette PNG).
bool writeFramePng(const std::filesystem::path& file, const Frame& frame, std::string& error);

// Reads a PNG of any kind (palette ones included); a pixel whose luminance is above half is lit. Nothing when unreadable.
std::optional<Bitmap> readBitmapPng(const std::filesystem::path& file);

}  // namespace lantern
