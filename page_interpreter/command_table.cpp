// The table of page-script commands and the reading of their argument lines by it.

#include "page_interpreter/command_table.h"

#include <algorithm>
#include <array>

#include "page_interpreter/number_rule.h"
#include "page_interpreter/script_commands.h"

namespace lantern {

namespace {

using K = ArgumentKind;

constexpr ArgumentLine kTwoPoints[] = {
    {"x1", K::Coordinate}, {"y1", K::Coordinate}, {"x2", K::Coordinate}, {"y2", K::Coordinate}};
constexpr ArgumentLine kCircle[] = {{"x", K::Coordinate}, {"y", K::Coordinate}, {"radius", K::Unsigned16}};
constexpr ArgumentLine kThickness[] = {{"thickness", K::Byte}};
constexpr ArgumentLine kEllipse[] = {{"x", K::Coordinate},           {"y", K::Coordinate},
                                     {"start angle", K::Unsigned16}, {"end angle", K::Unsigned16},
                                     {"x radius", K::Unsigned16},    {"y radius", K::Unsigned16}};
constexpr ArgumentLine kPoint[] = {{"x", K::Coordinate}, {"y", K::Coordinate}};
constexpr ArgumentLine kPixel[] = {{"x", K::Coordinate}, {"y", K::Coordinate}, {"colour", K::Byte}};
// The box's bottom edge is read and not used: nothing limits the rows.
constexpr ArgumentLine kTextBox[] = {
    {"x1", K::Coordinate}, {"y1", K::Coordinate}, {"x2", K::Coordinate}, {"bottom edge", K::Coordinate}};
constexpr ArgumentLine kPattern[] = {{"pattern", K::Unsigned16}};
constexpr ArgumentLine kCopy[] = {{"x1", K::Coordinate},           {"y1", K::Coordinate},
                                  {"x2", K::Coordinate},           {"y2", K::Coordinate},
                                  {"destination x", K::Coordinate}, {"destination y", K::Coordinate}};
constexpr ArgumentLine kDelay[] = {{"milliseconds", K::Unsigned16}};
constexpr ArgumentLine kBigText[] = {
    {"alignment", K::Alignment}, {"size", K::Unsigned16}, {"x", K::Coordinate}, {"y", K::Coordinate},
    {"text", K::Text}};

using S = CommandShape;

// The order is the dispatch order, and it is the format: a command's last argument line
// is tested against the keywords after it in the same pass.
constexpr ScriptCommand kCommands[] = {
    {"draw", S::GroupList, kTwoPoints, lineCommand},
    {"rectangle", S::Fixed, kTwoPoints, rectangleCommand},
    {"mainrect", S::Fixed, {}, mainRectCommand},
    {"line", S::Fixed, kTwoPoints, lineCommand},
    {"circle", S::Fixed, kCircle, circleCommand},
    {"linestyle", S::Fixed, kThickness, lineStyleCommand},
    {"ellipse", S::Fixed, kEllipse, ellipseCommand},
    {"flood", S::Fixed, kPoint, floodCommand},
    {"fatbit", S::GroupList, kPixel, fatbitCommand},
    {"text", S::TextBlock, kTextBox, textCommand},
    {"changepattern", S::Fixed, kPattern, changePatternCommand},
    {"KY", S::Fixed, {}, blankRegionCommand, RegionUse::Blanks},
    {"KC", S::Fixed, kCopy, copyRegionCommand, RegionUse::Sets},
    {"KV", S::Fixed, kCopy, moveRegionCommand, RegionUse::Sets},
    {"delay", S::Fixed, kDelay, delayCommand},
    {"bigtext", S::Fixed, kBigText, bigTextCommand},
    {"KB", S::Fixed, kTwoPoints, setRegionCommand, RegionUse::Sets},
};

static_assert(std::all_of(std::begin(kCommands), std::end(kCommands),
                          [](const ScriptCommand& c) { return c.arguments.size() <= kMostArgumentLines; }));

// The commands of each keyword length, in dispatch order: a line of a length no keyword
// has is told so without a comparison (most lines a script holds are numbers or text),
// and any other line is compared with the few keywords of its length only.
struct KeywordsOfOneLength {
    std::array<uint8_t, 4> commands{};  // indices into kCommands; no length has more
    uint8_t count = 0;
};

constexpr auto kKeywordsByLength = [] {
    std::array<KeywordsOfOneLength, kScriptLineLength + 1> byLength{};
    for (size_t i = 0; i < std::size(kCommands); ++i) {
        KeywordsOfOneLength& same = byLength[kCommands[i].keyword.size()];
        same.commands[same.count++] = uint8_t(i);
    }
    return byLength;
}();

constexpr AlignmentChoice kAlignments[] = {
    {"C", HorizontalJustify::Center}, {"L", HorizontalJustify::Left}, {"R", HorizontalJustify::Right}};

// Alignment codes: 0 for no alignment, else 1 + the horizontal justification.
constexpr int32_t kNoAlignment = 0;

int32_t alignmentCode(std::string_view line) {
    for (const AlignmentChoice& choice : kAlignments)
        if (line == choice.line) return 1 + int32_t(choice.horizontal);
    return kNoAlignment;
}

bool isNumberKind(ArgumentKind kind) { return kind == K::Coordinate || kind == K::Unsigned16 || kind == K::Byte; }

int32_t keptInField(ArgumentKind kind, int32_t number) {
    if (kind == K::Coordinate) return int16_t(number);
    if (kind == K::Unsigned16) return uint16_t(number);
    return uint8_t(number);
}

void readArgument(Platform& platform, InterpreterState& state, const ArgumentLine& argument,
                  CommandArguments& arguments, size_t i) {
    if (isNumberKind(argument.kind)) {
        arguments.values[i] = keptInField(argument.kind, readNumber(platform, state));
        return;
    }
    readScriptLine(platform, state.pageFile, state.scriptLine);
    if (argument.kind == K::Text) arguments.text = state.scriptLine;
    arguments.values[i] = keptArgument(argument.kind, state.scriptLine.text());
}

}  // namespace

std::optional<HorizontalJustify> CommandArguments::alignment(size_t i) const {
    if (values[i] == kNoAlignment) return std::nullopt;
    return HorizontalJustify(values[i] - 1);
}

std::span<const ScriptCommand> scriptCommands() { return kCommands; }

std::span<const AlignmentChoice> alignmentChoices() { return kAlignments; }

bool isKeywordLength(size_t length) { return length < kKeywordsByLength.size() && kKeywordsByLength[length].count > 0; }

const ScriptCommand* findCommand(std::string_view keyword) {
    if (!isKeywordLength(keyword.size())) return nullptr;
    const KeywordsOfOneLength& same = kKeywordsByLength[keyword.size()];
    for (size_t i = 0; i < same.count; ++i)
        if (kCommands[same.commands[i]].keyword == keyword) return &kCommands[same.commands[i]];
    return nullptr;
}

int32_t keptNumber(ArgumentKind kind, int32_t number) { return keptInField(kind, number); }

int32_t keptArgument(ArgumentKind kind, std::string_view line) {
    if (isNumberKind(kind)) return keptInField(kind, parseNumber(line));
    if (kind == K::Alignment) return alignmentCode(line);
    return 0;
}

void runScriptCommand(Platform& platform, InterpreterState& state, const ScriptCommand& command) {
    CommandArguments arguments;
    if (command.shape != S::GroupList) {
        for (size_t i = 0; i < command.arguments.size(); ++i)
            readArgument(platform, state, command.arguments[i], arguments, i);
        command.run(platform, state, arguments);
        return;
    }
    // The list rule: the empty-line test stands on each group's first line and, through
    // the loop condition, on its last; an empty line inside a group is the number 0. On
    // entry ScriptLine holds the keyword, so the loop always starts; it always leaves
    // ScriptLine empty.
    while (!state.scriptLine.empty()) {
        readScriptLine(platform, state.pageFile, state.scriptLine);
        if (state.scriptLine.empty()) return;
        arguments.values[0] = keptArgument(command.arguments[0].kind, state.scriptLine.text());
        for (size_t i = 1; i < command.arguments.size(); ++i)
            readArgument(platform, state, command.arguments[i], arguments, i);
        command.run(platform, state, arguments);
    }
}

bool isScriptFillPattern(uint16_t number) {
    return std::find(std::begin(kScriptFillPatterns), std::end(kScriptFillPatterns), number) !=
           std::end(kScriptFillPatterns);
}

bool isTriplexSize(uint16_t size) {
    return std::find(std::begin(kTriplexSizes), std::end(kTriplexSizes), size) != std::end(kTriplexSizes);
}

}  // namespace lantern
