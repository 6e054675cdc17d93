// The argument lines of each command, and what the graphics service refuses, ignores or
// cuts off of what a command asks for.

#include "authoring/drawn_extent.h"
#include "authoring/script_checker.h"
#include "page_interpreter/command_table.h"
#include "page_interpreter/text_block.h"

namespace lantern {

namespace {

// The 8x8 font's own size: a "bigtext" asks for plain 8x8 text at a point with it.
constexpr uint16_t kEightByEightSize = 1;

}  // namespace

// A command's lines as its row of the command table gives them, then what its values ask of
// the graphics service.
void ScriptChecker::runCommandCheck(const ScriptCommand& command) {
    if (command.shape == CommandShape::GroupList) {
        checkGroupList(command.arguments);
        return;
    }
    const ReadArguments read = checkArguments(command.arguments);
    checkValues(command.keyword, read);
    if (command.shape == CommandShape::TextBlock) {
        checkTextBox(read);
        checkTextBody();
    }
}

void ScriptChecker::checkValues(std::string_view keyword, const ReadArguments& read) {
    if (keyword == "linestyle" && read[0].isNumber && uint8_t(read[0].value) > kThickWidth)
        report(read[0].lineStart, "line thickness " + std::to_string(uint8_t(read[0].value)) +
                                      " is refused (above 3): the line style in force stays");
    if (keyword == "changepattern" && read[0].isNumber && !isScriptFillPattern(uint16_t(read[0].value)))
        report(read[0].lineStart, "fill pattern " + std::to_string(uint16_t(read[0].value)) +
                                      " is not one of 1, 7, 9, 11: the pattern in force stays");
    if (keyword == "KY" && !regionSet_)
        report(commandStart_, "\"KY\" before any \"KB\", \"KC\" or \"KV\" of this script blanks the region "
                              "that an earlier page left");
    if (keyword == "KB" || keyword == "KC" || keyword == "KV") regionSet_ = true;
    if (keyword == "bigtext") checkBigText(read);
}

void ScriptChecker::checkTextBox(const ReadArguments& read) {
    drawing_.textBoxX1 = int16_t(read[0].value);
    drawing_.textBoxY1 = int16_t(read[1].value);
    drawing_.textBoxX2 = int16_t(read[2].value);
    startTextBlock(drawing_);
    if (drawing_.textColumns == 0)
        report(commandStart_, "text box from x " + std::to_string(drawing_.textBoxX1) + " to x " +
                                  std::to_string(drawing_.textBoxX2) +
                                  " has no 9-pixel column: none of its characters is drawn");
}

// The body as drawTextBlock reads it, character by character to the first "~", with the
// cell arithmetic of the interpreter itself.
void ScriptChecker::checkTextBody() {
    bool drewInBlock = false;
    bool lineFeedReported = false;
    bool lineEndStartReported = false;
    bool outsideReported = false;
    bool menuBarReported = false;
    // The buffered characters are walked a run at a time; each run ends at a byte 26 or
    // the end of the page file's buffer.
    for (std::span<const uint8_t> run = cursor_.bufferedCharacters(); !run.empty();
         run = cursor_.bufferedCharacters()) {
        const size_t first = cursor_.offset();
        const uint8_t* const bytes = run.data();
        int before = cursor_.previousByte();
        for (size_t i = 0; i < run.size(); before = bytes[i], ++i) {
            const uint8_t ch = bytes[i];
            if (ch < kFirstDrawnCode) {  // a line end is among the codes below those drawn
                if (ch == kLineFeed && before != '\r' && !lineFeedReported) {
                    lineFeedReported = true;
                    report(cursor_.placeOf(first + i),
                           "line feed without a carriage return in the text: the text after it goes on in the "
                           "same row (lantern check --fix adds the carriage returns)");
                }
                // Told once: every line end before the first character moves it on by
                // the same unknown column.
                if (ch == kCarriageReturn && !drewInBlock && !lastColumnKnown_ && !lineEndStartReported) {
                    lineEndStartReported = true;
                    report(cursor_.placeOf(first + i),
                           "the text begins with a line end: where it starts depends on the column of the "
                           "last text drawn, perhaps on an earlier page");
                }
            }
            const TextCharacter step = stepTextBlock(drawing_, ch);
            if (step == TextCharacter::EndsBlock) {
                cursor_.skip(i + 1);
                return;
            }
            if (step != TextCharacter::Placed) continue;
            drewInBlock = lastColumnKnown_ = true;
            // Once both are told for this block, a cell has nothing left to tell.
            if (!outsideReported || (shownWithMenuBar_ && !menuBarReported))
                checkTextCell(first + i, ch, outsideReported, menuBarReported);
        }
        cursor_.skip(run.size());
    }
    report(commandStart_, "the text has no \"~\": it runs to the end of the file, "
                          "and every line after it is text");
}

// A blank shows nothing wherever it falls; any other character outside the screen or
// under the menu bar is lost. Told once for each block.
void ScriptChecker::checkTextCell(size_t at, uint8_t ch, bool& outsideReported, bool& menuBarReported) {
    if (ch == ' ') return;
    const DrawnExtent cell{drawing_.cellX, drawing_.cellY, drawing_.cellX + 7, drawing_.cellY + 7};
    // Said only when a finding is made: a text block checks every one of its cells.
    const auto place = [&cell] {
        return "(cell at " + std::to_string(cell.left) + ", " + std::to_string(cell.top) + ")";
    };
    if (!cell.onScreen()) {
        if (!outsideReported)
            report(cursor_.placeOf(at),
                   quotedLine(std::string(1, char(ch))) + " falls outside the screen " + place() + ": it is not drawn");
        outsideReported = true;
    } else if (shownWithMenuBar_ && cell.reachesMenuBar() && !menuBarReported) {
        report(cursor_.placeOf(at),
               "the text reaches the menu bar's rows 187 to 199 " + place() + ": the menu bar covers it");
        menuBarReported = true;
    }
}

void ScriptChecker::checkAlignmentLine() {
    // A line that is plainly no alignment ("-", say) is the book's way of asking for the
    // top-left corner; only a near miss of "C", "L" or "R" is a slip.
    const std::string_view alignment = cursor_.line().text();
    const std::string hint = alignmentHint(alignment);
    if (keptArgument(ArgumentKind::Alignment, alignment) == 0 && !hint.empty())
        report(cursor_.lineStart(), "alignment " + quotedLine(alignment) + " is none of \"C\", \"L\", \"R\"" + hint +
                                        ": the text is drawn from its top-left corner");
}

// The arguments of "bigtext": alignment, size, x, y and the text, which is the line just read.
void ScriptChecker::checkBigText(const ReadArguments& read) {
    BigTextLayout layout;
    CommandArguments kept;
    kept.values[0] = read[0].value;
    if (const auto horizontal = kept.alignment(0)) {
        layout.horizontal = *horizontal;
        layout.vertical = VerticalJustify::Center;
    }
    const ReadArgument& size = read[1];
    layout.size = uint16_t(size.value);
    if (size.isNumber && !isTriplexSize(layout.size) && layout.size != kEightByEightSize)
        report(size.lineStart, "size " + std::to_string(layout.size) +
                                   " is none of 2 and 5 (the Triplex font) or 1: the text is drawn in the 8x8 font");
    layout.x = int16_t(read[2].value);
    layout.y = int16_t(read[3].value);
    const std::string_view text = cursor_.line().text();
    if (text.empty()) return;
    const DrawnExtent extent = measureBigText(offline_.graphics, layout, text);
    const std::string place = "(x " + std::to_string(extent.left) + " to " + std::to_string(extent.right) +
                              ", y " + std::to_string(extent.top) + " to " + std::to_string(extent.bottom) + ")";
    if (!extent.onScreen())
        report(cursor_.lineStart(), "the big text reaches beyond the screen " + place + ": " +
                                        (isTriplexSize(layout.size) ? "what lies outside is cut off"
                                                                    : "characters not wholly on it are left out"));
    else if (shownWithMenuBar_ && extent.reachesMenuBar())
        report(cursor_.lineStart(), "the big text reaches the menu bar's rows 187 to 199 " + place +
                                        ": the menu bar covers it");
}

}  // namespace lantern
