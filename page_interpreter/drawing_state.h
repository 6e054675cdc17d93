#pragma once
// The interpreter's variables. One DrawingState lives as long as the viewer and nothing
// clears it between pages: lastColumn and the screen region carry over from command to
// command and from page to page; every other field is written by a command before that
// same command reads it. Widths are those the commands compute in, so a number read into
// a 16-bit field keeps its low 16 bits and into an 8-bit field its low 8 bits.

#include <cstdint>

namespace lantern {

struct DrawingState {
    // Points: "draw", "rectangle", "line", "ellipse" (centre), "flood" (seed), "fatbit"
    // (pixel) and "bigtext" (anchor) use the first; "draw", "rectangle", "line" and
    // "circle" (centre) the second.
    int16_t pointX1 = 0;
    int16_t pointY1 = 0;
    int16_t pointX2 = 0;
    int16_t pointY2 = 0;
    uint16_t circleRadius = 0;
    uint16_t ellipseStartAngle = 0;
    uint16_t ellipseEndAngle = 0;
    uint16_t ellipseXRadius = 0;
    uint16_t ellipseYRadius = 0;
    // The number of "changepattern", the milliseconds of "delay", the size of "bigtext".
    uint16_t commandValue = 0;
    uint8_t lineThickness = 0;
    uint8_t pixelColour = 0;
    // The fill pattern in force (1, 7, 9 or 11) and its colour: 1 at the start of every script.
    uint8_t fillPattern = 1;
    uint8_t fillColour = 1;

    // The text block: a box by its top-left corner and right edge, filled row by row with
    // 9-pixel cells.
    int16_t textBoxX1 = 0;
    int16_t textBoxY1 = 0;
    int16_t textBoxX2 = 0;
    uint8_t textColumns = 0;
    int16_t cellCounter = 0;
    // Column of the character placed most recently anywhere in the run; a carriage
    // return reads it, even at the start of a later block or page.
    uint8_t lastColumn = 0;
    uint8_t textRow = 0;
    int16_t cellX = 0;
    int16_t cellY = 0;

    // The screen region of "KB", "KY", "KC" and "KV", kept for the whole run.
    int16_t regionX1 = 0;
    int16_t regionY1 = 0;
    int16_t regionX2 = 0;
    int16_t regionY2 = 0;
    // Size of the picture block of the last "KC" or "KV"; the block itself is held only
    // within that one command.
    uint16_t imageSize = 0;
};

}  // namespace lantern
