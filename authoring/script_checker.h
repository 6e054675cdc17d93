#pragma once
// The walk behind checkScript: the interpreter's reading of a script, command by command
// and pass by pass, with every command's argument lines read as the command reads them,
// noting on the way what the author most likely did not mean. Nothing is drawn except
// what a check needs measured.

#include <cstddef>
#include <cstdint>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/check.h"
#include "authoring/number_checks.h"
#include "authoring/script_cursor.h"
#include "page_interpreter/command_table.h"
#include "page_interpreter/drawing_state.h"
#include "platform/platform.h"

namespace lantern {

// One argument line as read: its value as the command keeps it, whether a number line held
// a number, and where the line starts.
struct ReadArgument {
    int32_t value = 0;
    bool isNumber = false;
    SourcePosition lineStart;
};
using ReadArguments = std::array<ReadArgument, kMostArgumentLines>;

class ScriptChecker {
public:
    // offline: the platform the script is read through and big text measured on (see checkScript).
    ScriptChecker(Platform& offline, std::string_view fileLabel, std::unique_ptr<ByteReader> reader,
                  bool shownWithMenuBar);
    // The PC error number of a read that failed and ended the walk early (0: none).
    int readError() const { return cursor_.readError(); }
    std::vector<Finding> run();

private:
    // Reading, as the interpreter does, with the checks every line read as a line gets.
    void readLine();
    void inspectLine();
    void checkEndOfFileByte();
    ReadArgument readArgument(const ArgumentLine& argument);
    // The checks of a number on the line just read.
    ReadArgument checkNumberLine(const ArgumentLine& argument);
    void checkAlignmentLine();
    // An argument line that is not a number: true when the file had already ended.
    bool readArgumentLine();
    void reportMissingArguments();

    void dispatchPass();
    void checkPassedOverLine();
    void runCommandCheck(const ScriptCommand& command);

    ReadArguments checkArguments(std::span<const ArgumentLine> arguments);
    void checkGroupList(std::span<const ArgumentLine> group);
    void checkListNumber(const ArgumentLine& argument, bool& runOnReported);
    // What the graphics service refuses, ignores or cuts off of what a command asks for.
    void checkValues(std::string_view keyword, const ReadArguments& read);
    void checkTextBox(const ReadArguments& read);
    void checkTextBody();
    void checkTextCell(size_t at, uint8_t ch, bool& outsideReported, bool& menuBarReported);
    void checkBigText(const ReadArguments& read);

    void report(SourcePosition at, std::string message);
    std::string commandName() const { return "\"" + std::string(command_) + "\""; }

    std::string label_;
    bool shownWithMenuBar_;
    Platform& offline_;
    ScriptCursor cursor_;
    DrawingState drawing_;           // the text cells' arithmetic, lastColumn carried
    bool lastColumnKnown_ = false;   // a character was drawn earlier in this script
    bool regionSet_ = false;         // "KB", "KC" or "KV" ran earlier in this script
    bool passingOver_ = false;       // within a run of passed-over lines already reported
    std::string_view command_;       // the command whose lines are being read
    SourcePosition commandStart_;
    bool missingReported_ = false;
    bool silenced_ = false;          // a "draw" or "fatbit" list has run on: its lines are told

    std::vector<Finding> findings_;
};

}  // namespace lantern
