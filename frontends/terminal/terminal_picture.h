#pragma once
// How the terminal shows the screen, by what it can do: a picture in pixels (the kitty
// graphics protocol, iTerm2's inline images, sixel), or characters (text: the words as
// characters where they stand and the drawing in braille; braille: everything in braille).
// A writer remembers what the terminal shows and sends only what changed.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/display.h"
#include "pc/text_mirror.h"
#include "pc/text_screen.h"

namespace lantern {

enum class PictureMode : uint8_t { Kitty, Iterm, Sixel, Text, Braille };

std::optional<PictureMode> pictureModeNamed(std::string_view name);
std::string_view nameOf(PictureMode mode);
inline bool showsPixels(PictureMode mode) {
    return mode == PictureMode::Kitty || mode == PictureMode::Iterm || mode == PictureMode::Sixel;
}

// What the display shows: the frame, and for text mode the words behind it.
struct ScreenContent {
    const Frame& frame;
    bool graphicsMode = true;
    const TextScreen* textScreen = nullptr;                 // while the graphics mode is left
    const std::vector<TextMirror::Piece>* words = nullptr;  // the words drawn on the graphics screen
};

// The cells the picture may take (column and row from 0), and a cell's size in pixels
// (0 when the terminal does not say).
struct PictureArea {
    int column = 0, row = 0, columns = 80, rows = 24;
    int cellWidthPixels = 0, cellHeightPixels = 0;
    bool operator==(const PictureArea&) const = default;
};

class PictureWriter {
public:
    virtual ~PictureWriter() = default;
    // The bytes that take the terminal from what it showed to this; empty when nothing changed.
    virtual std::string update(const ScreenContent& content, const PictureArea& area) = 0;
    // The terminal's screen was cleared: the next update draws everything.
    virtual void forget() = 0;
};

std::unique_ptr<PictureWriter> makePictureWriter(PictureMode mode);

// The 4:3 picture in pixels that fits in the area (cells of 8x16 when their size is not known).
struct PixelBox {
    int widthPixels, heightPixels, columns, rows;
};
PixelBox pixelBoxFor(const PictureArea& area);

// The frame scaled to width x height with nearest neighbour, one byte a pixel (its
// palette index): what a pixel mode shows, and what the tests decode back to compare.
std::vector<uint8_t> scaledFrame(const Frame& frame, int widthPixels, int heightPixels);

// The frame as a PNG of two palette colours (black, and the lit colour).
std::string pngOfFrame(const Frame& frame);

}  // namespace lantern
