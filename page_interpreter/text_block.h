#pragma once
// The body of the "text" command: characters read one by one from the page file and put
// into a grid of 9-pixel cells that fills the box row by row, up to the first "~".

#include <cstdint>

#include "page_interpreter/interpreter_state.h"
#include "platform/platform.h"

namespace lantern {

inline constexpr int kTextCellStep = 9;
inline constexpr uint8_t kTextBlockEnd = '~';
// Codes below this are not drawn and take no cell; a carriage return among them moves on.
inline constexpr uint8_t kFirstDrawnCode = 32;

// Starts a block in the box from textBoxX1 to textBoxX2: the counter at cell 1 and the
// columns, (textBoxX2 - textBoxX1) div 9 kept in 8 bits, worked out anew.
void startTextBlock(DrawingState& drawing);

// What one character of the body does to the block. A carriage return moves the counter
// by textColumns - lastColumn and is then dropped like every code below 32; a character
// that is drawn is placed in the counter's cell (cellX, cellY) and the counter moves on.
// A box with no columns places nothing.
enum class TextCharacter { EndsBlock, Dropped, Placed };
TextCharacter stepTextBlock(DrawingState& drawing, uint8_t ch);

// Draws the text from the start of the line after the "text" command's fourth number line
// up to and including the first "~" (the rest of that line is the next command line), or
// to the end of the file. ScriptLine is left as it was.
void drawTextBlock(Platform& platform, InterpreterState& state);

// From the cell number n sets lastColumn, textRow, cellX and cellY, with the 16-bit signed
// and 8-bit unsigned arithmetic of the fields. textColumns must not be 0.
void placeTextCell(DrawingState& drawing, int16_t n);

// Blanks the 8x8 cell at (cellX, cellY) in the fill style in force and draws ch's glyph on it.
void drawTextCell(Graphics& graphics, const DrawingState& drawing, uint8_t ch);

}  // namespace lantern
