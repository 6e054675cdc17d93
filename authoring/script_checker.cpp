// The reading side of the check: lines, number arguments, the dispatch pass with its
// fall-through, passed-over command lines and the lists of "draw" and "fatbit".

#include "authoring/script_checker.h"

#include <algorithm>
#include <cctype>

#include "page_interpreter/number_rule.h"
#include "page_interpreter/page_script.h"
#include "viewer/book_layout.h"

namespace lantern {

namespace {

// Room for the findings of a usual script, made once instead of growing through the sizes.
constexpr size_t kFindingsAtFirst = 16;

std::string_view trimmedOfBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
           });
}

bool isKeyword(std::string_view text) { return findCommand(text) != nullptr; }

// Only a line as long as some keyword can be one in another case.
const ScriptCommand* findCommandIgnoringCase(std::string_view text) {
    if (!isKeywordLength(text.size())) return nullptr;
    for (const ScriptCommand& entry : scriptCommands())
        if (equalIgnoringCase(text, entry.keyword)) return &entry;
    return nullptr;
}

}  // namespace

ScriptChecker::ScriptChecker(Platform& offline, std::string_view fileLabel, std::unique_ptr<ByteReader> reader,
                             bool shownWithMenuBar)
    : CommandNotes(shownWithMenuBar ? kMenuBarTop : kScreenHeight, Screen::Untouched),
      label_(fileLabel),
      offline_(offline),
      cursor_(offline, std::move(reader)) {}

std::vector<Finding> ScriptChecker::run() {
    findings_.reserve(kFindingsAtFirst);
    // The offline platform may serve other checks after this one: its graphics service
    // tells these notes only while this script runs.
    struct NotesKept {
        Graphics& graphics;
        DrawingNotes* before;
        ~NotesKept() { graphics.setDrawingNotes(before); }
    } kept{offline_.graphics, offline_.graphics.drawingNotes()};
    offline_.graphics.setDrawingNotes(this);
    cursor_.state().notes = this;
    startScriptDrawing(offline_.graphics, cursor_.state().drawing);
    while (!cursor_.atEnd()) {
        readLine();
        dispatchPass();
    }
    checkEndOfFileByte();
    return std::move(findings_);
}

namespace {

bool precedes(SourcePosition a, SourcePosition b) { return a.line != b.line ? a.line < b.line : a.column < b.column; }

SourcePosition placeOf(const Finding& finding) { return {finding.line, finding.column}; }

}  // namespace

// The findings are kept in file order, those of one place in the order they were found.
// Nearly all come in file order; a command tells of its own first line only after its
// argument lines and body, and goes in before their few findings, found from the back.
void ScriptChecker::report(SourcePosition at, std::string message) {
    if (silenced_) return;
    auto place = findings_.end();
    while (place != findings_.begin() && precedes(at, placeOf(*std::prev(place)))) --place;
    findings_.insert(place, {label_, at.line, at.column, std::move(message)});
}

// Told first among the findings of its place, as the first thing known of the file.
void ScriptChecker::checkEndOfFileByte() {
    const EndOfFileByte end = cursor_.endOfFileByte();
    if (!end.found || end.bytesAfter == 0) return;
    const auto place =
        std::lower_bound(findings_.begin(), findings_.end(), end.at,
                         [](const Finding& finding, SourcePosition at) { return precedes(placeOf(finding), at); });
    findings_.insert(place, {label_, end.at.line, end.at.column,
                             "byte 26 (Ctrl-Z) ends the script here: the " + std::to_string(end.bytesAfter) +
                                 " bytes after it are never read"});
}

void ScriptChecker::readLine() {
    cursor_.readLine();
    inspectLine();
}

// What the line reader does to this line without a word: a line feed alone does not end a
// line, and a line keeps only its first 80 characters.
void ScriptChecker::inspectLine() {
    const PhysicalLine& physical = cursor_.physicalLine();
    if (physical.hasLineFeed) {
        const int first = cursor_.lineStart().line;
        const int last = physical.end.line;
        report(physical.firstLineFeed, "line ends in a line feed without a carriage return: lines " +
                                           std::to_string(first) + " to " + std::to_string(last) +
                                           " are read as the one line " + quotedLine(cursor_.line().text()) +
                                           " (lantern check --fix adds the carriage returns)");
        return;
    }
    if (physical.length > kScriptLineLength)
        report(physical.pastLastKept, "line is " + std::to_string(physical.length) +
                                          " characters long: only the first 80 are read");
}

void ScriptChecker::reportMissingArguments() {
    if (missingReported_) return;
    missingReported_ = true;
    report(commandStart_, "the file ends before the argument lines of " + commandName() +
                              ": the missing ones are read as empty lines (0)");
}

bool ScriptChecker::readArgumentLine() {
    const bool ended = cursor_.atEnd();
    readLine();
    if (ended) reportMissingArguments();
    return ended;
}

// Each argument line read by its kind: a number line gets the number checks, an alignment
// line the check for a near miss; a text line is taken as it stands.
ReadArgument ScriptChecker::readArgument(const ArgumentLine& argument) {
    const bool ended = readArgumentLine();
    if (argument.kind == ArgumentKind::Alignment && !ended) checkAlignmentLine();
    const bool isNumberLine = argument.kind != ArgumentKind::Alignment && argument.kind != ArgumentKind::Text;
    if (ended) return {keptArgument(argument.kind, cursor_.line().text()), false, cursor_.lineStart()};
    const ReadArgument read =
        isNumberLine ? checkNumberLine(argument)
                     : ReadArgument{keptArgument(argument.kind, cursor_.line().text()), false, cursor_.lineStart()};
    outlineArgument(argument, read, 0);
    return read;
}

void ScriptChecker::outlineCommand(const ScriptCommand& command) {
    if (outline_ == nullptr || outline_->cutShort) return;
    outline_->commands.push_back({&command, commandStart_.line, cursor_.offset(), false, {}});
}

void ScriptChecker::outlineArgument(const ArgumentLine& argument, const ReadArgument& read, int group) {
    if (outline_ == nullptr || outline_->cutShort || outline_->commands.empty()) return;
    if (outline_->argumentsKept == kMostOutlinedArguments) {
        outline_->cutShort = true;
        return;
    }
    ++outline_->argumentsKept;
    outline_->commands.back().arguments.push_back(
        {&argument, read.lineStart.line, std::string(cursor_.line().text()), read.value, read.isNumber, group});
}

ReadArgument ScriptChecker::checkNumberLine(const ArgumentLine& argument) {
    ReadArgument read{0, false, cursor_.lineStart()};
    const std::string_view text = cursor_.line().text();
    // Said only when a finding is made, appended to its message.
    const auto told = [&](std::string message, std::string_view after) {
        message.append(after).append(argument.name).append(" of \"").append(command_).append("\"");
        return message;
    };
    const int32_t number = parseNumber(text);  // read once for every check below
    if (!isNumberText(text, number)) {
        if (!silenced_) report(read.lineStart, told(describeNonNumber(text), ": ") + " is read as 0");
        return read;
    }
    read.isNumber = true;
    read.value = keptNumber(argument.kind, number);
    if (silenced_) return read;  // nothing is told: the message is not made
    if (auto loss = describeFieldLoss(text, number, argument.kind))
        report(read.lineStart, told(std::move(*loss), " (") + ")");
    return read;
}

CommandArguments ScriptChecker::checkArguments(std::span<const ArgumentLine> arguments) {
    CommandArguments kept;
    for (size_t i = 0; i < arguments.size(); ++i) {
        arguments_[i] = readArgument(arguments[i]);
        kept.values[i] = arguments_[i].value;
        if (arguments[i].kind == ArgumentKind::Text) kept.text = cursor_.line();
    }
    return kept;
}

// The tests of the command table in its order, each against the line as it stands when
// reached: a command's last argument line that equals a later keyword runs that one too.
// No two keywords are alike, so the line is looked up instead of tested against every
// keyword: the one it names runs if its test is still to come in this pass.
void ScriptChecker::dispatchPass() {
    const ScriptCommand* ran = nullptr;  // the command this pass ran last
    for (;;) {
        const ScriptCommand* const entry = findCommand(cursor_.line().text());
        if (entry == nullptr || (ran != nullptr && entry <= ran)) break;  // none, or its test is past
        if (ran != nullptr)
            report(cursor_.lineStart(), "this argument line of \"" + std::string(ran->keyword) +
                                            "\" is also the keyword " + quotedLine(entry->keyword) +
                                            ", which the same pass runs as well: it reads the lines after it");
        ran = entry;
        command_ = entry->keyword;
        commandStart_ = cursor_.lineStart();
        missingReported_ = false;
        outlineCommand(*entry);
        runCommandCheck(*entry);
        if (outline_ != nullptr && !outline_->commands.empty()) outline_->commands.back().endOffset = cursor_.offset();
    }
    if (ran == nullptr) checkPassedOverLine();
    else passingOver_ = false;
}

// A command line that is no keyword does nothing. Blank lines between commands are normal;
// anything else is reported once for each run of such lines (the arguments of a
// misspelt keyword are passed over after it).
void ScriptChecker::checkPassedOverLine() {
    const std::string_view text = cursor_.line().text();
    const std::string_view trimmed = trimmedOfBlanks(text);
    if (trimmed.empty()) {
        passingOver_ = false;
        return;
    }
    if (text.find('\n') != std::string_view::npos) return;  // told as a line-end finding
    if (const ScriptCommand* const entry = findCommandIgnoringCase(trimmed)) {
        const std::string why = trimmed == entry->keyword ? "blanks around a keyword" : "keywords are case-sensitive";
        report(cursor_.lineStart(), quotedLine(text) + " is not the keyword " + quotedLine(entry->keyword) + " (" +
                                        why + "): the line and the lines after it are passed over");
        passingOver_ = true;
        return;
    }
    if (!passingOver_) report(cursor_.lineStart(), quotedLine(text) + " is not a command: the line is passed over");
    passingOver_ = true;
}

// A list command: groups of number lines until an empty line, tested for emptiness only on
// a group's first line and, through the loop, on its last. Each group is drawn.
void ScriptChecker::checkGroupList(const ScriptCommand& command) {
    const std::span<const ArgumentLine> group = command.arguments;
    bool runOnReported = false;
    bool lastLineEmpty = false;
    // Once the list has run on into the commands after it, what it makes of them follows
    // from that one finding.
    struct Unsilence {
        bool& silenced;
        ~Unsilence() { silenced = false; }
    } unsilence{silenced_};
    for (int groupIndex = 0; !lastLineEmpty; ++groupIndex) {
        readLine();
        if (cursor_.line().empty()) return;
        CommandArguments kept;
        arguments_[0] = checkListNumber(group[0], runOnReported);
        outlineArgument(group[0], arguments_[0], groupIndex);
        for (size_t i = 1; i < group.size(); ++i) {
            arguments_[i] = ReadArgument{};
            if (readArgumentLine()) continue;
            if (!cursor_.line().empty()) {
                arguments_[i] = checkListNumber(group[i], runOnReported);
                outlineArgument(group[i], arguments_[i], groupIndex);
                continue;
            }
            arguments_[i].lineStart = cursor_.lineStart();
            outlineArgument(group[i], arguments_[i], groupIndex);
            const std::string name(group[i].name);
            if (i + 1 == group.size())
                report(cursor_.lineStart(), "empty line in place of " + name + " ends the " + commandName() +
                                                " list inside a group: the group is drawn with " + name + " 0");
            else
                report(cursor_.lineStart(), "empty line inside a " + commandName() + " group is its " + name +
                                                ", read as 0; the list goes on");
        }
        for (size_t i = 0; i < group.size(); ++i) kept.values[i] = arguments_[i].value;
        command.run(offline_, cursor_.state(), kept);
        lastLineEmpty = cursor_.line().empty();
    }
}

ReadArgument ScriptChecker::checkListNumber(const ArgumentLine& argument, bool& runOnReported) {
    const std::string_view text = cursor_.line().text();
    if (!isKeyword(text)) return checkNumberLine(argument);
    const ReadArgument keyword{keptArgument(argument.kind, text), false, cursor_.lineStart()};
    if (runOnReported) return keyword;
    runOnReported = true;
    if (outline_ != nullptr && !outline_->commands.empty()) outline_->commands.back().ranOn = true;
    report(cursor_.lineStart(), "the " + commandName() + " list of line " +
                                    std::to_string(commandStart_.line) +
                                    " has no empty line before this command: " + quotedLine(text) +
                                    " is read as the number 0 and the list runs on to the next empty line");
    silenced_ = true;
    return keyword;
}

}  // namespace lantern
