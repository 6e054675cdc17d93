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
// How a PNG is written beyond its pixels.
struct PngWriting {
    // Records the screen's pixel shape (2.4 times taller than wide) in a pHYs chunk, so
    // that a viewer that honours it shows the 640x200 picture at 4:3.
    bool screenPixelAspect = false;
    // Makes the file as a new one (never replacing or writing through what is there).
    bool newFileOnly = false;
};

// Writes a frame of the display as the reader saw it (a 1-bit palette PNG).
bool writeFramePng(const std::filesystem::path& file, const Frame& frame, std::string& error, PngWriting writing = {});

// Each screen pixel as a block of 5x12 (640x200 becomes 3200x2400, 4:3 with square
// pixels), for places that ignore the recorded pixel shape.
inline constexpr int kFourThirdsPixelWidth = 5;
inline constexpr int kFourThirdsPixelHeight = 12;
Frame enlargeToFourThirds(const Frame& frame);

// Reads a PNG of any kind (palette ones included); a pixel whose luminance is above half is lit. Nothing when unreadable.
std::optional<Bitmap> readBitmapPng(const std::filesystem::path& file);

}  // namespace lantern
