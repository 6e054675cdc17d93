#pragma once
// What the page-script commands do otherwise than their lines ask, told as it happens so
// that `lantern check` can say it to the author: the check runs the script through the
// commands themselves, and each rule lives only in the command that applies it. The viewer
// sets no notes; a command then only tests for them.

#include <cstddef>
#include <cstdint>

#include "pc/graphics.h"

namespace lantern {

class CommandNotes : public DrawingNotes {
public:
    using DrawingNotes::DrawingNotes;

    // The command's argument line `argument` (its index in the command's row) asked for a
    // value that the command or the graphics service does not take; what was in force stays.
    virtual void lineThicknessRefused(size_t argument, int thickness) = 0;
    virtual void fillPatternIgnored(size_t argument, int pattern) = 0;
    // A text size that chooses no font: the text is drawn in the 8x8 font as it stands.
    virtual void textSizeIgnored(size_t argument, int size) = 0;

    // The text block's box is less than one cell wide (or a multiple of 256 cells): its
    // characters take no cell and none is drawn.
    virtual void textBoxWithoutColumn(int16_t x1, int16_t x2) = 0;
    // A carriage return read before the block placed its first character: it moves the
    // cell counter by the column of the character placed last, in an earlier block or script.
    virtual void lineEndBeforeFirstCharacter() = 0;
    // A line feed in the text that does not follow a carriage return: it moves nothing.
    virtual void lineFeedWithoutCarriageReturn() = 0;
    // The file ended before the block's "~".
    virtual void textBlockUnended() = 0;
};

}  // namespace lantern
