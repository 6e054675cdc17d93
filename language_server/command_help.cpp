/*
 * Supplies the words the editor shows for page script commands. A fixed table keyed by keyword
 * holds one sentence per command; keywordHover joins it with the argument lines and shape the
 * ScriptCommand carries, valueEffect explains what becomes of particular values on an argument
 * line, and commandSnippet turns the same argument lines into a completion snippet with numbered
 * placeholders. The commands themselves come from the command table; only text is built here.
 */
#include "language_server/command_help.h"

#include <array>
#include <iterator>

#include "pc/graphics.h"

namespace lantern {

namespace {

// Keywords are compared exactly, so case counts: "KY" matches and "ky" does not.
struct CommandWords {
    std::string_view keyword;
    std::string_view summary;
};

// Looked up by linear search, so the order of rows does not matter; with two rows for one keyword,
// only the first would be found.
constexpr CommandWords kWords[] = {
    {"draw",
     "Draws a list of lines, one from (x1, y1) to (x2, y2) for each group of four lines, "
     "until an empty line ends the list."},
    {"rectangle", "Draws the outline of the rectangle with corners (x1, y1) and (x2, y2)."},
    {"mainrect", "Draws a frame around the whole 640x200 screen."},
    {"line", "Draws a line from (x1, y1) to (x2, y2) in the line thickness in force."},
    {"circle", "Draws a circle around (x, y)."},
    {"linestyle", "Sets the thickness of the lines drawn after it: 1 is thin, 3 is thick."},
    {"ellipse",
     "Draws an elliptical arc around (x, y) from the start angle to the end angle "
     "(degrees, counter-clockwise from three o'clock)."},
    {"flood", "Fills the area around (x, y), up to the drawn colour, with the fill pattern in force."},
    {"fatbit",
     "Sets single pixels, one (x, y, colour) for each group of three lines, until an empty "
     "line ends the list."},
    {"text",
     "Writes the text after its four lines, character by character in the 8x8 font, inside "
     "the box from x1 to x2 starting at row y1, up to a \"~\"."},
    {"changepattern", "Sets the fill pattern the next \"flood\" fills with."},
    {"KY", "Blanks the screen region that \"KB\", \"KC\" or \"KV\" set, perhaps on an earlier page."},
    {"KC", "Copies the rectangle (x1, y1)-(x2, y2) to the destination and makes it the screen region."},
    {"KV",
     "Moves the rectangle (x1, y1)-(x2, y2) to the destination, blanking where it was, and makes "
     "it the screen region."},
    {"delay", "Waits before the page goes on."},
    {"bigtext", "Writes one line of text at (x, y), in the Triplex font at sizes 2 and 5."},
    {"KB", "Sets the screen region to the rectangle (x1, y1)-(x2, y2) for a later \"KY\"."},
};

// The words that end each numbered argument line of the hover; a value outside the enumeration
// gets empty words.
std::string_view kindWords(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::Coordinate: return "a number, kept as a signed 16-bit value";
    case ArgumentKind::Unsigned16: return "a number, kept as an unsigned 16-bit value";
    case ArgumentKind::Byte: return "a number, kept in 8 bits";
    case ArgumentKind::Alignment: return "\"C\", \"L\" or \"R\"; any other line chooses no alignment";
    case ArgumentKind::Text: return "a line of text, taken as it stands, blanks included";
    }
    return "";
}

// A name is a coordinate on the axis when it begins or ends with the axis letter: "x1" and "x"
// match 'x', "y2" matches 'y', and "size" or an empty name match neither.
bool isCoordinateName(std::string_view name, char axis) {
    return !name.empty() && (name.front() == axis || name.ends_with(std::string(1, axis)));
}

}  // namespace

// A keyword without a row gives an empty view, so its hover reads just "**keyword**: ".
std::string_view commandSummary(std::string_view keyword) {
    for (const CommandWords& words : kWords)
        if (words.keyword == keyword) return words.summary;
    return {};
}

// Builds a bold header and summary, then one numbered line per argument such as "1. `name`:
// words". A command with no argument lines returns early, so the text block and list notes are
// never added for it.
std::string keywordHover(const ScriptCommand& command) {
    std::string text = "**" + std::string(command.keyword) + "**: " + std::string(commandSummary(command.keyword));
    if (command.arguments.empty()) return text + "\n\nNo argument lines.";
    // For a group list the lines shown are one group, repeated until the empty line.
    text += command.shape == CommandShape::GroupList ? "\n\nEach group of argument lines:\n" : "\n\nArgument lines:\n";
    for (size_t i = 0; i < command.arguments.size(); ++i) {
        text += "\n" + std::to_string(i + 1) + ". `" + std::string(command.arguments[i].name) +
                "`: " + std::string(kindWords(command.arguments[i].kind));
    }
    if (command.shape == CommandShape::TextBlock) text += "\n\nthen the text, up to and without the \"~\".";
    if (command.shape == CommandShape::GroupList) text += "\n\nAn empty line ends the list.";
    return text;
}

// The checks run in order and the first that applies decides; nullopt means the value says nothing
// more than itself. The keyword cases come before the general coordinate check, so their values
// never get the off-screen note.
std::optional<std::string> valueEffect(const ScriptCommand& command, const ArgumentLine& argument, int32_t value) {
    const std::string_view keyword = command.keyword;
    if (keyword == "linestyle") {
        // Above kThickWidth the value is refused; equal to it the lines are thick; any smaller
        // value, zero and negatives included, reads as one pixel wide.
        if (value > kThickWidth)
            return "The graphics service takes thicknesses 0 to " + std::to_string(kThickWidth) +
                   ": this one is refused and the last thickness stays.";
        return value == kThickWidth ? std::string("Lines are drawn thick (3 pixels).")
                                    : std::string("Lines are drawn one pixel wide.");
    }
    if (keyword == "changepattern") {
        // An accepted pattern needs no words. Otherwise every accepted pattern is listed, joined
        // as "a, b or c": ", " before each later one except the last, which gets " or ".
        if (isScriptFillPattern(uint16_t(value))) return std::nullopt;
        std::string taken;
        for (size_t i = 0; i < std::size(kScriptFillPatterns); ++i) {
            if (i > 0) taken += i + 1 == std::size(kScriptFillPatterns) ? " or " : ", ";
            taken += std::to_string(kScriptFillPatterns[i]);
        }
        return "Not a pattern this command takes (" + taken + "): the pattern in force stays.";
    }
    // Only the size line of bigtext speaks of fonts: a Triplex size, the 8x8 size, or anything
    // else, which leaves the 8x8 font.
    if (keyword == "bigtext" && argument.name == "size") {
        if (isTriplexSize(uint16_t(value))) return std::string("Drawn in the Triplex font.");
        if (value == kEightByEightSize) return std::string("Drawn in the 8x8 font.");
        return std::string("Not a size that chooses a font: drawn in the 8x8 font as it stands.");
    }
    // Whatever the value, the bottom edge line of text is noted as unused.
    if (keyword == "text" && argument.name == "bottom edge")
        return std::string("Read and not used: nothing limits the rows of the text.");
    // A coordinate is on screen from 0 to kScreenWidth − 1 columns and 0 to kScreenHeight − 1
    // rows; a name matching both letters is tested against both, columns first.
    if (argument.kind == ArgumentKind::Coordinate) {
        if (isCoordinateName(argument.name, 'x') && (value < 0 || value >= kScreenWidth))
            return "Off the screen: columns run from 0 to " + std::to_string(kScreenWidth - 1) + ".";
        if (isCoordinateName(argument.name, 'y') && (value < 0 || value >= kScreenHeight))
            return "Off the screen: rows run from 0 to " + std::to_string(kScreenHeight - 1) + ".";
    }
    return std::nullopt;
}

// Snippet syntax: the keyword, then each argument on its own line as "${n:name}", numbered from 1.
// For two lines named a and b with "\n" that is "kw\n${1:a}\n${2:b}". A text block ends "$0~" so
// the cursor lands before the tilde; a group list ends "$0" and one more line end, leaving the
// empty line that closes the list.
std::string commandSnippet(const ScriptCommand& command, std::string_view lineEnd) {
    std::string snippet(command.keyword);
    for (size_t i = 0; i < command.arguments.size(); ++i)
        snippet.append(lineEnd).append("${" + std::to_string(i + 1) + ":" + std::string(command.arguments[i].name) +
                                       "}");
    if (command.shape == CommandShape::TextBlock) snippet.append(lineEnd).append("$0~");
    if (command.shape == CommandShape::GroupList) snippet.append(lineEnd).append("$0").append(lineEnd);
    return snippet;
}

}  // namespace lantern
