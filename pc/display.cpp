/*
 * Turns what the program left on screen into a one-colour Frame, and frames into 32-bit pixel
 * buffers. composeFrame takes the graphics screen and its display colour in graphics mode, else
 * renders the text screen in light grey; the overload taking a Frame refills the caller's frame.
 * frameToArgb and frameToRgba both hand spreadFrame the lit colour and black as four-byte pixels.
 */
#include "pc/display.h"

#include <cstring>
#include <vector>

namespace lantern {

Rgb rgbiColour(int colour) {
    static constexpr Rgb kPalette[16] = {
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
    };
    // Only the low four bits pick an entry: 17 gives dark blue like 1, and -1 gives white.
    return kPalette[colour & 15];
}

void composeFrame(const Graphics& graphics, const TextScreen& textScreen, bool cursorVisible, Frame& frame) {
    if (graphics.inGraphicsMode()) {
        frame.pixels = graphics.screen();
        frame.colour = graphics.displayColour() & 15;
        return;
    }
    // Renders into the frame's own bitmap, so a reused frame needs no new pixels.
    textScreen.render(frame.pixels, cursorVisible);
    frame.colour = kTextScreenColour;
}

Frame composeFrame(const Graphics& graphics, const TextScreen& textScreen, bool cursorVisible) {
    Frame frame;
    composeFrame(graphics, textScreen, cursorVisible, frame);
    return frame;
}

namespace {

// Spreads the frame into 4-byte pixels: each packed byte of a row becomes its eight pixels
// through a table of the 256 bytes' pictures, built for the frame's two colours.
void spreadFrame(const Frame& frame, const uint8_t (&dark)[4], const uint8_t (&lit)[4], uint8_t* out) {
    uint8_t table[256][8][4];
    for (int byte = 0; byte < 256; ++byte) {
        // (byte << bit) & 0x80 tests bit 7 - bit, so the most significant bit is the leftmost
        // pixel: 0x81 gives lit, six dark, lit.
        for (int bit = 0; bit < 8; ++bit) std::memcpy(table[byte][bit], (byte << bit) & 0x80 ? lit : dark, 4);
    }
    const Bitmap& pixels = frame.pixels;
    const int width = pixels.width();
    std::vector<uint8_t> row(size_t(width + 7) / 8);
    for (int y = 0; y < pixels.height(); ++y) {
        pixels.packedRow(y, row.data());
        const int wholeBytes = width / 8;
        for (int i = 0; i < wholeBytes; ++i) {
            std::memcpy(out, table[row[size_t(i)]], sizeof table[0]);
            out += sizeof table[0];
        }
        // A width that is not a multiple of 8 ends in a part byte: width 650 copies 81 whole
        // bytes, then 2 pixels.
        const int tail = width % 8;
        if (tail > 0) {
            std::memcpy(out, table[row[size_t(wholeBytes)]], size_t(tail) * 4);
            out += tail * 4;
        }
    }
}

}  // namespace

void frameToArgb(const Frame& frame, uint32_t* argb) {
    const Rgb lit = rgbiColour(frame.colour);
    const uint32_t litArgb = 0xFF000000u | uint32_t(lit.r) << 16 | uint32_t(lit.g) << 8 | lit.b;
    const uint32_t darkArgb = 0xFF000000u;
    uint8_t litBytes[4];
    uint8_t darkBytes[4];
    // Copying the value's bytes keeps the machine's byte order, so each output word reads back as
    // 0xAARRGGBB.
    std::memcpy(litBytes, &litArgb, 4);
    std::memcpy(darkBytes, &darkArgb, 4);
    spreadFrame(frame, darkBytes, litBytes, reinterpret_cast<uint8_t*>(argb));
}

void frameToRgba(const Frame& frame, uint8_t* rgba) {
    const Rgb lit = rgbiColour(frame.colour);
    spreadFrame(frame, {0, 0, 0, 0xFF}, {lit.r, lit.g, lit.b, 0xFF}, rgba);
}

}  // namespace lantern
