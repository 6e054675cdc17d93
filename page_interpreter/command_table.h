#pragma once
// The commands of a page script, in the order the dispatch pass tests their keywords: for
// each, the argument lines it reads, how it keeps each of them, and the shape of what
// follows the keyword. The interpreter reads every command's lines by this table, and
// `lantern check` walks the same table and runs the same drawing functions, which tell it
// (command_notes.h) what they refuse or lose: a command is described in one place, and
// adding one means a row here, its drawing function and its tests.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "page_interpreter/interpreter_state.h"
#include "pc/graphics.h"
#include "platform/platform.h"

namespace lantern {

// How a command keeps one argument line.
enum class ArgumentKind : uint8_t {
    Coordinate,  // a number kept in 16 bits and read as signed
    Unsigned16,  // a number kept in 16 bits and read as unsigned: radii, angles, sizes, milliseconds
    Byte,        // a number kept in 8 bits: a line thickness, a pixel colour
    Alignment,   // "C", "L" or "R" choose a justification; any other line chooses none
    Text,        // a line taken as it stands, blanks included
};

// What follows the keyword.
enum class CommandShape : uint8_t {
    Fixed,      // its argument lines, one after another
    GroupList,  // groups of its argument lines, over and over, until an empty line
    TextBlock,  // its argument lines, then text read character by character up to "~"
};

// A rule of the script itself about the screen region that "KB", "KC" and "KV" set and
// that lives on from page to page.
enum class RegionUse : uint8_t {
    None,
    Sets,    // sets the region from its argument lines
    Blanks,  // blanks the region in force, which an earlier page may have set
};

struct ArgumentLine {
    std::string_view name;
    ArgumentKind kind;
};

inline constexpr size_t kMostArgumentLines = 6;

// One command's argument lines as read, each kept as its kind keeps it.
struct CommandArguments {
    std::array<int32_t, kMostArgumentLines> values{};
    ScriptLine text;  // the Text line

    int16_t coordinate(size_t i) const { return int16_t(values[i]); }
    uint16_t unsigned16(size_t i) const { return uint16_t(values[i]); }
    uint8_t byte(size_t i) const { return uint8_t(values[i]); }
    // The horizontal justification an Alignment line chose, if any.
    std::optional<HorizontalJustify> alignment(size_t i) const;
};

using CommandAction = void (*)(Platform&, InterpreterState&, const CommandArguments&);

struct ScriptCommand {
    std::string_view keyword;
    CommandShape shape;
    std::span<const ArgumentLine> arguments;  // for a GroupList, one group
    CommandAction run;  // for a GroupList, once for each group
    RegionUse region = RegionUse::None;
};

// The commands in dispatch order.
std::span<const ScriptCommand> scriptCommands();
// The command of exactly this keyword (case and blanks count), or null.
const ScriptCommand* findCommand(std::string_view keyword);
// Whether some keyword is this many characters long.
bool isKeywordLength(size_t length);

// Reads the command's argument lines into ScriptLine, one after another, and runs it; a
// GroupList reads and runs group after group. The tests of the dispatch pass after it see
// the last line it read.
void runScriptCommand(Platform& platform, InterpreterState& state, const ScriptCommand& command);

// The value an argument line of this kind keeps: a number by the number rule in its field,
// an Alignment as the code alignment() decodes, 0 for Text.
int32_t keptArgument(ArgumentKind kind, std::string_view line);
// What a number kind keeps of a number the rule has read already: its 16 or 8 bits.
int32_t keptNumber(ArgumentKind kind, int32_t number);

// The line of an Alignment argument that chooses each justification.
struct AlignmentChoice {
    std::string_view line;
    HorizontalJustify horizontal;
};
std::span<const AlignmentChoice> alignmentChoices();

// What the commands make of their values.
// "changepattern" takes these; any other number keeps the pattern in force.
inline constexpr uint16_t kScriptFillPatterns[] = {uint16_t(FillPattern::Solid), uint16_t(FillPattern::Hatch),
                                                   uint16_t(FillPattern::Interleave), uint16_t(FillPattern::CloseDot)};
bool isScriptFillPattern(uint16_t number);
// "bigtext" draws these sizes in the Triplex font; every other size in the 8x8 font as it
// stands, which is what the 8x8 font's own size asks for.
inline constexpr uint16_t kTriplexSizes[] = {2, 5};
inline constexpr uint16_t kEightByEightSize = 1;
bool isTriplexSize(uint16_t size);

}  // namespace lantern
