// A command's run under the check: its lines read by its row of the command table, the
// script's own rule of its row, then its drawing function on the offline platform, whose
// notes (what it and the graphics service refuse, ignore, cut off or leave under the menu
// bar) become findings at the lines they concern.

#include <algorithm>
#include <cctype>
#include <vector>

#include "authoring/script_checker.h"
#include "page_interpreter/text_block.h"

namespace lantern {

namespace {

// Numbers joined as a message lists them: "1, 7, 9, 11", or with a last word ("2 and 5").
template <size_t N>
std::string listed(const uint16_t (&numbers)[N], const char* separator, const char* last) {
    std::string text;
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) text += i + 1 == N ? last : separator;
        text += std::to_string(numbers[i]);
    }
    return text;
}

// The lines an Alignment line may be, quoted: "C", "L", "R".
std::string alignmentLines() {
    std::string text;
    for (const AlignmentChoice& choice : alignmentChoices()) {
        if (!text.empty()) text += ", ";
        text.append("\"").append(choice.line).append("\"");
    }
    return text;
}

// For a near miss of an alignment (other case, blanks), a hint in parentheses; else "".
std::string alignmentHint(std::string_view alignment) {
    while (!alignment.empty() && (alignment.front() == ' ' || alignment.front() == '\t')) alignment.remove_prefix(1);
    while (!alignment.empty() && (alignment.back() == ' ' || alignment.back() == '\t')) alignment.remove_suffix(1);
    if (alignment.size() != 1) return "";
    const std::string upper(1, char(std::toupper(uint8_t(alignment.front()))));
    for (const AlignmentChoice& choice : alignmentChoices())
        if (choice.line == upper) return " (did you mean \"" + upper + "\"?)";
    return "";
}

// The commands that set the region, quoted in alphabetical order: "KB", "KC" or "KV".
std::string regionSetters() {
    std::vector<std::string_view> keywords;
    for (const ScriptCommand& command : scriptCommands())
        if (command.region == RegionUse::Sets) keywords.push_back(command.keyword);
    std::sort(keywords.begin(), keywords.end());
    std::string text;
    for (size_t i = 0; i < keywords.size(); ++i) {
        if (i > 0) text += i + 1 == keywords.size() ? " or " : ", ";
        text.append("\"").append(keywords[i]).append("\"");
    }
    return text;
}

std::string coveredRows(int firstCoveredRow) {
    return "rows " + std::to_string(firstCoveredRow) + " to " + std::to_string(kScreenHeight - 1);
}

}  // namespace

void ScriptChecker::runCommandCheck(const ScriptCommand& command) {
    if (command.shape == CommandShape::GroupList) {
        checkGroupList(command);
        return;
    }
    const CommandArguments kept = checkArguments(command.arguments);
    checkRegionUse(command.region);
    inTextBody_ = command.shape == CommandShape::TextBlock;
    textBlockTold_ = {};
    command.run(offline_, cursor_.state(), kept);
    inTextBody_ = false;
}

void ScriptChecker::checkRegionUse(RegionUse use) {
    if (use == RegionUse::Sets) regionSet_ = true;
    if (use == RegionUse::Blanks && !regionSet_)
        report(commandStart_, commandName() + " before any " + regionSetters() +
                                  " of this script blanks the region that an earlier page left");
}

void ScriptChecker::checkAlignmentLine() {
    // A line that is plainly no alignment ("-", say) is the book's way of asking for the
    // top-left corner; only a near miss of an alignment is a slip.
    const std::string_view alignment = cursor_.line().text();
    const std::string hint = alignmentHint(alignment);
    if (keptArgument(ArgumentKind::Alignment, alignment) == 0 && !hint.empty())
        report(cursor_.lineStart(), "alignment " + quotedLine(alignment) + " is none of " + alignmentLines() + hint +
                                        ": the text is drawn from its top-left corner");
}

void ScriptChecker::reportOnArgument(size_t argument, std::string message) {
    if (!arguments_[argument].isNumber) return;
    report(arguments_[argument].lineStart, std::move(message));
}

void ScriptChecker::lineThicknessRefused(size_t argument, int thickness) {
    reportOnArgument(argument, "line thickness " + std::to_string(thickness) + " is refused (above " +
                                   std::to_string(kThickWidth) + "): the line style in force stays");
}

void ScriptChecker::fillPatternIgnored(size_t argument, int pattern) {
    reportOnArgument(argument, "fill pattern " + std::to_string(pattern) + " is not one of " +
                                   listed(kScriptFillPatterns, ", ", ", ") + ": the pattern in force stays");
}

void ScriptChecker::textSizeIgnored(size_t argument, int size) {
    reportOnArgument(argument, "size " + std::to_string(size) + " is none of " + listed(kTriplexSizes, ", ", " and ") +
                                   " (the Triplex font) or " + std::to_string(kEightByEightSize) +
                                   ": the text is drawn in the 8x8 font");
}

void ScriptChecker::textBoxWithoutColumn(int16_t x1, int16_t x2) {
    report(commandStart_, "text box from x " + std::to_string(x1) + " to x " + std::to_string(x2) + " has no " +
                              std::to_string(kTextCellStep) + "-pixel column: none of its characters is drawn");
}

SourcePosition ScriptChecker::lastCharacterPlace() const { return cursor_.placeOf(cursor_.offset() - 1); }

// Told once for a block: every line end before its first character moves it on by the same
// unknown column. The column is known once this script has placed a character: the
// interpreter state the check runs on starts with none placed (lastColumn 0).
void ScriptChecker::lineEndBeforeFirstCharacter() {
    if (textBlockTold_.lineEndFirst || cursor_.state().drawing.lastColumn != 0) return;
    textBlockTold_.lineEndFirst = true;
    report(lastCharacterPlace(),
           "the text begins with a line end: where it starts depends on the column of the "
           "last text drawn, perhaps on an earlier page");
}

void ScriptChecker::lineFeedWithoutCarriageReturn() {
    if (textBlockTold_.lineFeed) return;
    textBlockTold_.lineFeed = true;
    report(lastCharacterPlace(),
           "line feed without a carriage return in the text: the text after it goes on in the "
           "same row (lantern check --fix adds the carriage returns)");
}

void ScriptChecker::textBlockUnended() {
    report(commandStart_, "the text has no \"~\": it runs to the end of the file, and every line after it is text");
}

// In a text block each character is a cell: a blank shows nothing wherever it falls, and
// any other character outside the screen or under the menu bar is told once for each block.
// Any other text is big text, told at its line, the last the command read.
void ScriptChecker::textOffScreen(const ScreenRect& box, std::string_view text, TextCut cut) {
    if (!inTextBody_) {
        report(cursor_.lineStart(), "the big text reaches beyond the screen (x " + std::to_string(box.left) + " to " +
                                        std::to_string(box.right) + ", y " + std::to_string(box.top) + " to " +
                                        std::to_string(box.bottom) + "): " +
                                        (cut == TextCut::AtTheEdges ? "what lies outside is cut off"
                                                                    : "characters not wholly on it are left out"));
        return;
    }
    if (text == " " || textBlockTold_.offScreen) return;
    textBlockTold_.offScreen = true;
    report(lastCharacterPlace(), quotedLine(text) + " falls outside the screen (cell at " + std::to_string(box.left) +
                                     ", " + std::to_string(box.top) + "): it is not drawn");
}

void ScriptChecker::textCovered(const ScreenRect& box, std::string_view text) {
    if (!inTextBody_) {
        report(cursor_.lineStart(), "the big text reaches the menu bar's " + coveredRows(firstCoveredRow()) + " (x " +
                                        std::to_string(box.left) + " to " + std::to_string(box.right) + ", y " +
                                        std::to_string(box.top) + " to " + std::to_string(box.bottom) +
                                        "): the menu bar covers it");
        return;
    }
    if (text == " " || textBlockTold_.covered) return;
    textBlockTold_.covered = true;
    report(lastCharacterPlace(), "the text reaches the menu bar's " + coveredRows(firstCoveredRow()) + " (cell at " +
                                     std::to_string(box.left) + ", " + std::to_string(box.top) +
                                     "): the menu bar covers it");
}

}  // namespace lantern
