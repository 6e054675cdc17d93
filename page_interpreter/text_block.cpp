// Running text in 9-pixel cells. A carriage return moves the cell counter by
// textColumns - lastColumn, where lastColumn is the column of the character drawn most
// recently anywhere in the run: after a character in column c that reaches column 1 of
// the next row, but a second carriage return in a row lands in column
// textColumns + 1 - c of that row, and a block that starts with one uses the column left
// by an earlier block, perhaps on an earlier page. This is how the book's pages are laid
// out, so it is kept exactly.

#include "page_interpreter/text_block.h"

#include "page_interpreter/script_commands.h"

namespace lantern {

namespace {

void setBlankingFill(Graphics& graphics, int colour) {
    graphics.setFillStyle(int(FillPattern::Solid), colour);
}

}  // namespace

void textCommand(Platform& platform, InterpreterState& state, const CommandArguments& a) {
    DrawingState& d = state.drawing;
    d.textBoxX1 = a.coordinate(0);
    d.textBoxY1 = a.coordinate(1);
    d.textBoxX2 = a.coordinate(2);
    drawTextBlock(platform, state);
}

void drawTextBlock(Platform& platform, InterpreterState& state) {
    DrawingState& d = state.drawing;
    startTextBlock(d);
    CommandNotes* const notes = state.notes;
    if (notes != nullptr && d.textColumns == 0) notes->textBoxWithoutColumn(d.textBoxX1, d.textBoxX2);
    setBlankingFill(platform.graphics, 0);
    bool placedInBlock = false;
    // The body starts after a line end: a line feed, or a carriage return that no line feed
    // follows. Either way a line feed first in the body follows no carriage return.
    uint8_t previous = 0;
    PageFile& file = state.pageFile;
    // The characters are taken from the page file's buffer a run at a time, up to its end
    // or a byte 26; the end test then refills the buffer or ends the file. The position
    // moves past each character before it is drawn, as reading it one by one would.
    while (!atEndOfPageFile(platform, file)) {
        const uint8_t* const bytes = file.buffer.data();
        for (const size_t filled = file.filled; file.position < filled && bytes[file.position] != kEndOfFileByte;) {
            const uint8_t ch = bytes[file.position++];
            const TextCharacter step = stepTextBlock(d, ch);
            if (step == TextCharacter::EndsBlock) return;  // the fill stays (Solid, 0)
            if (step == TextCharacter::Placed) {
                placedInBlock = true;
                drawTextCell(platform.graphics, d, ch);
            } else if (notes != nullptr) {
                if (ch == kLineFeed && previous != kCarriageReturn) notes->lineFeedWithoutCarriageReturn();
                if (ch == kCarriageReturn && !placedInBlock) notes->lineEndBeforeFirstCharacter();
            }
            previous = ch;
        }
    }
    if (notes != nullptr) notes->textBlockUnended();
    setBlankingFill(platform.graphics, 1);
}

void startTextBlock(DrawingState& d) {
    d.cellCounter = 1;
    const int16_t boxWidth = int16_t(d.textBoxX2 - d.textBoxX1);
    d.textColumns = uint8_t(boxWidth / kTextCellStep);
}

TextCharacter stepTextBlock(DrawingState& d, uint8_t ch) {
    if (ch == kTextBlockEnd) return TextCharacter::EndsBlock;
    if (ch == kCarriageReturn) d.cellCounter = int16_t(d.cellCounter + d.textColumns - d.lastColumn);
    if (ch < kFirstDrawnCode) return TextCharacter::Dropped;
    // A box less than one cell wide (or a multiple of 256 cells) has no columns: its
    // characters take no cell and draw nothing, but the block still reads to its "~".
    if (d.textColumns == 0) return TextCharacter::Dropped;
    placeTextCell(d, d.cellCounter);
    d.cellCounter = int16_t(d.cellCounter + 1);
    return TextCharacter::Placed;
}

void placeTextCell(DrawingState& d, int16_t n) {
    // Division of the signed counter truncates toward zero, so a remainder has its sign.
    const int columns = d.textColumns;
    d.lastColumn = uint8_t(n % columns);
    if (d.lastColumn == 0) d.lastColumn = d.textColumns;
    d.textRow = uint8_t(int16_t(n - 1) / columns + 1);
    d.cellX = int16_t(d.lastColumn * kTextCellStep + d.textBoxX1 - kTextCellStep);
    d.cellY = int16_t(d.textRow * kTextCellStep + d.textBoxY1 - kTextCellStep);
}

void drawTextCell(Graphics& graphics, const DrawingState& d, uint8_t ch) {
    graphics.bar(d.cellX, d.cellY, int16_t(d.cellX + 7), int16_t(d.cellY + 7));
    const char glyph = char(ch);
    graphics.outTextXY(d.cellX, d.cellY, std::string_view(&glyph, 1));
}

}  // namespace lantern
