/*
 * Turns the emulated screen into host pixels. A frame is either the graphics screen or the
 * rendered text screen, with one RGBI colour for its lit pixels. The converters spread it into
 * 32-bit ARGB words or RGBA bytes, with unlit pixels opaque black.
 */
#include "platform/display.h"

namespace lantern {

Rgb rgbiColour(int colour) {
    static constexpr Rgb kPalette[16] = {
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
    };
    // Only the low four bits choose the entry, so colour 17 shows as colour 1.
    return kPalette[colour & 15];
}

void composeFrame(const Graphics& graphics, const TextScreen& textScreen, bool cursorVisible, Frame& frame) {
    if (graphics.inGraphicsMode()) {
        frame.pixels = graphics.screen();
        frame.colour = graphics.displayColour() & 15;
        return;
    }
    // render clears the bitmap before drawing, so nothing of an earlier graphics frame stays.
    textScreen.render(frame.pixels, cursorVisible);
    frame.colour = kTextScreenColour;
}

Frame composeFrame(const Graphics& graphics, const TextScreen& textScreen, bool cursorVisible) {
    Frame frame;
    composeFrame(graphics, textScreen, cursorVisible, frame);
    return frame;
}

// argb must hold width * height words, written row by row from the top-left pixel.
void frameToArgb(const Frame& frame, uint32_t* argb) {
    const Rgb lit = rgbiColour(frame.colour);
    // Alpha is always full: colour 1 gives 0xFF0000AA.
    const uint32_t litArgb = 0xFF000000u | uint32_t(lit.r) << 16 | uint32_t(lit.g) << 8 | lit.b;
    const int width = frame.pixels.width();
    for (int y = 0; y < frame.pixels.height(); ++y) {
        for (int x = 0; x < width; ++x) *argb++ = frame.pixels.get(x, y) != 0 ? litArgb : 0xFF000000u;
    }
}

// rgba must hold four bytes per pixel, in red, green, blue, alpha order.
void frameToRgba(const Frame& frame, uint8_t* rgba) {
    const Rgb lit = rgbiColour(frame.colour);
    for (int y = 0; y < frame.pixels.height(); ++y) {
        for (int x = 0; x < frame.pixels.width(); ++x) {
            const bool on = frame.pixels.get(x, y) != 0;
            *rgba++ = on ? lit.r : 0;
            *rgba++ = on ? lit.g : 0;
            *rgba++ = on ? lit.b : 0;
            *rgba++ = 0xFF;
        }
    }
}

}  // namespace lantern
