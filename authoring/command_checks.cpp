// The argument lines of each command, and what the graphics service refuses, ignores or
// cuts off of what a command asks for.

#include "authoring/drawn_extent.h"
#include "authoring/script_checker.h"
#include "page_interpreter/text_block.h"

namespace lantern {

namespace {

using F = NumberField;

constexpr ArgumentLine kTwoPoints[] = {{"x1", F::Coordinate}, {"y1", F::Coordinate}, {"x2", F::Coordinate},
                                       {"y2", F::Coordinate}};
constexpr ArgumentLine kCircle[] = {{"x", F::Coordinate}, {"y", F::Coordinate}, {"radius", F::Unsigned16}};
constexpr ArgumentLine kEllipse[] = {{"x", F::Coordinate},           {"y", F::Coordinate},
                                     {"start angle", F::Unsigned16}, {"end angle", F::Unsigned16},
                                     {"x radius", F::Unsigned16},    {"y radius", F::Unsigned16}};
constexpr ArgumentLine kPoint[] = {{"x", F::Coordinate}, {"y", F::Coordinate}};
constexpr ArgumentLine kFatbit[] = {{"x", F::Coordinate}, {"y", F::Coordinate}, {"colour", F::Byte}};
constexpr ArgumentLine kTextBox[] = {{"x1", F::Coordinate}, {"y1", F::Coordinate}, {"x2", F::Coordinate},
                                     {"bottom edge", F::Coordinate}};
constexpr ArgumentLine kCopy[] = {{"x1", F::Coordinate}, {"y1", F::Coordinate},
                                  {"x2", F::Coordinate}, {"y2", F::Coordinate},
                                  {"destination x", F::Coordinate}, {"destination y", F::Coordinate}};
constexpr ArgumentLine kThickness{"thickness", F::Byte};
constexpr ArgumentLine kPattern{"pattern", F::Unsigned16};
constexpr ArgumentLine kDelay{"milliseconds", F::Unsigned16};
constexpr ArgumentLine kSize{"size", F::Unsigned16};

constexpr uint8_t kThickestLine = 3;
// The 8x8 font's own size: a "bigtext" asks for plain 8x8 text at a point with it.
constexpr uint16_t kEightByEightSize = 1;
constexpr uint8_t kFirstDrawnCode = 32;

bool isScriptFillPattern(uint16_t number) { return number == 1 || number == 7 || number == 9 || number == 11; }

}  // namespace

void ScriptChecker::runCommandCheck(std::string_view keyword) {
    if (keyword == "draw") checkGroupList(kTwoPoints);
    else if (keyword == "rectangle" || keyword == "line") checkArguments(kTwoPoints);
    else if (keyword == "circle") checkArguments(kCircle);
    else if (keyword == "linestyle") checkLineStyle();
    else if (keyword == "ellipse") checkArguments(kEllipse);
    else if (keyword == "flood") checkArguments(kPoint);
    else if (keyword == "fatbit") checkGroupList(kFatbit);
    else if (keyword == "text") checkText();
    else if (keyword == "changepattern") checkChangePattern();
    else if (keyword == "KY") checkBlankRegion();
    else if (keyword == "KC" || keyword == "KV") checkRegionArguments(kCopy);
    else if (keyword == "delay") readNumberArgument(kDelay);
    else if (keyword == "bigtext") checkBigText();
    else if (keyword == "KB") checkRegionArguments(kTwoPoints);
    // "mainrect" has no argument lines and nothing to refuse.
}

void ScriptChecker::checkLineStyle() {
    const ReadNumber thickness = readNumberArgument(kThickness);
    if (thickness.isNumber && uint8_t(thickness.value) > kThickestLine)
        report(thickness.lineStart, "line thickness " + std::to_string(uint8_t(thickness.value)) +
                                        " is refused (above 3): the line style in force stays");
}

void ScriptChecker::checkChangePattern() {
    const ReadNumber pattern = readNumberArgument(kPattern);
    if (pattern.isNumber && !isScriptFillPattern(uint16_t(pattern.value)))
        report(pattern.lineStart, "fill pattern " + std::to_string(uint16_t(pattern.value)) +
                                      " is not one of 1, 7, 9, 11: the pattern in force stays");
}

void ScriptChecker::checkRegionArguments(std::span<const ArgumentLine> arguments) {
    checkArguments(arguments);
    regionSet_ = true;
}

void ScriptChecker::checkBlankRegion() {
    if (!regionSet_)
        report(commandStart_, "\"KY\" before any \"KB\", \"KC\" or \"KV\" of this script blanks the region "
                              "that an earlier page left");
}

void ScriptChecker::checkText() {
    ReadNumber box[4];
    for (size_t i = 0; i < 4; ++i) box[i] = readNumberArgument(kTextBox[i]);
    drawing_.textBoxX1 = int16_t(box[0].value);
    drawing_.textBoxY1 = int16_t(box[1].value);
    drawing_.textBoxX2 = int16_t(box[2].value);
    const uint8_t columns = uint8_t(int16_t(drawing_.textBoxX2 - drawing_.textBoxX1) / kTextCellStep);
    if (columns == 0)
        report(commandStart_, "text box from x " + std::to_string(drawing_.textBoxX1) + " to x " +
                                  std::to_string(drawing_.textBoxX2) +
                                  " has no 9-pixel column: none of its characters is drawn");
    checkTextBody(columns);
}

// The body as drawTextBlock reads it, character by character to the first "~", with the
// cell arithmetic of the interpreter itself.
void ScriptChecker::checkTextBody(uint8_t columns) {
    drawing_.textColumns = columns;
    int16_t cellCounter = 1;
    bool drewInBlock = false;
    bool lineFeedReported = false;
    bool outsideReported = false;
    bool menuBarReported = false;
    for (;;) {
        if (cursor_.atEnd()) {
            report(commandStart_, "the text has no \"~\": it runs to the end of the file, "
                                  "and every line after it is text");
            return;
        }
        const size_t at = cursor_.offset();
        const uint8_t ch = cursor_.readCharacter();
        if (ch == kTextBlockEnd) return;
        if (ch == kLineFeed && (at == 0 || bytes_[at - 1] != '\r') && !lineFeedReported) {
            lineFeedReported = true;
            report(at, "line feed without a carriage return in the text: the text after it goes on in the "
                       "same row (lantern check --fix adds the carriage returns)");
        }
        if (ch == kCarriageReturn) {
            if (!drewInBlock && !lastColumnKnown_)
                report(at, "the text begins with a line end: where it starts depends on the column of the "
                           "last text drawn, perhaps on an earlier page");
            cellCounter = int16_t(cellCounter + columns - drawing_.lastColumn);
        }
        if (ch < kFirstDrawnCode || columns == 0) continue;
        placeTextCell(drawing_, cellCounter);
        drewInBlock = lastColumnKnown_ = true;
        checkTextCell(at, ch, outsideReported, menuBarReported);
        cellCounter = int16_t(cellCounter + 1);
    }
}

// A blank shows nothing wherever it falls; any other character outside the screen or
// under the menu bar is lost. Told once for each block.
void ScriptChecker::checkTextCell(size_t at, uint8_t ch, bool& outsideReported, bool& menuBarReported) {
    if (ch == ' ') return;
    const DrawnExtent cell{drawing_.cellX, drawing_.cellY, drawing_.cellX + 7, drawing_.cellY + 7};
    const std::string place = "(cell at " + std::to_string(cell.left) + ", " + std::to_string(cell.top) + ")";
    if (!cell.onScreen()) {
        if (!outsideReported)
            report(at, quotedLine(std::string(1, char(ch))) + " falls outside the screen " + place + ": it is not drawn");
        outsideReported = true;
    } else if (shownWithMenuBar_ && cell.reachesMenuBar() && !menuBarReported) {
        report(at, "the text reaches the menu bar's rows 187 to 199 " + place + ": the menu bar covers it");
        menuBarReported = true;
    }
}

void ScriptChecker::checkBigText() {
    BigTextLayout layout;
    readArgumentLine();
    const std::string alignment(cursor_.line().text());
    // A line that is plainly no alignment ("-", say) is the book's way of asking for the
    // top-left corner; only a near miss of "C", "L" or "R" is a slip.
    const std::string hint = alignmentHint(alignment);
    if (!setBigTextAlignment(layout, alignment) && !hint.empty())
        report(cursor_.lineStart(), "alignment " + quotedLine(alignment) + " is none of \"C\", \"L\", \"R\"" + hint +
                                        ": the text is drawn from its top-left corner");
    const ReadNumber size = readNumberArgument(kSize);
    layout.size = uint16_t(size.value);
    if (size.isNumber && !isTriplexSize(layout.size) && layout.size != kEightByEightSize)
        report(size.lineStart, "size " + std::to_string(layout.size) +
                                   " is none of 2 and 5 (the Triplex font) or 1: the text is drawn in the 8x8 font");
    layout.x = int16_t(readNumberArgument(kPoint[0]).value);
    layout.y = int16_t(readNumberArgument(kPoint[1]).value);
    readArgumentLine();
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
