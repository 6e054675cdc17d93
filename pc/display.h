#pragma once
// The display as a frontend shows it: the CGA's RGBI palette, and the one function that
// turns what the program left on the screen into a frame. In graphics mode that is the
// graphics screen with lit pixels in the display colour; while the graphics mode is left,
// it is the 80x25 text screen in light grey, with its cursor when the cursor shows. The
// window, the headless pictures and any other frontend all show frames made here.

#include <cstdint>

#include "pc/bitmap.h"
#include "pc/graphics.h"
#include "pc/text_screen.h"

namespace lantern {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The 16 colours of the RGBI palette, 0 black ... 15 white (only the low four bits count).
Rgb rgbiColour(int colour);

inline constexpr int kTextScreenColour = 7;  // light grey, as the PC's text mode shows it

// One picture of the display in palette indices: a lit pixel shows RGBI colour `colour`,
// an unlit one black (index 0).
struct Frame {
    Bitmap pixels{kScreenWidth, kScreenHeight};
    int colour = 15;

    uint8_t paletteIndex(int x, int y) const { return pixels.get(x, y) != 0 ? uint8_t(colour & 15) : 0; }
    bool operator==(const Frame&) const = default;
};

// What the display shows now, into frame (reused, so a frontend that shows many frames
// allocates none).
void composeFrame(const Graphics& graphics, const TextScreen& textScreen, bool cursorVisible, Frame& frame);
Frame composeFrame(const Graphics& graphics, const TextScreen& textScreen, bool cursorVisible);

// The frame as 32-bit pixels 0xAARRGGBB, opaque, row after row (width * height of them).
void frameToArgb(const Frame& frame, uint32_t* argb);
// The frame as bytes R, G, B, A, opaque, row after row (4 * width * height of them).
void frameToRgba(const Frame& frame, uint8_t* rgba);

}  // namespace lantern
