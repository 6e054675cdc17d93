#pragma once
// The walk behind checkScript: the interpreter's reading of a script, command by command
// and pass by pass, with every command's argument lines read as the command reads them and
// every command then run by its own drawing function on the offline platform. The reading
// notes what the author most likely did not mean of the script itself (line ends, numbers,
// lists, keywords); the commands and the graphics service tell, as notes, what they refuse,
// ignore, cut off or leave under the menu bar, and the checker places it in the file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/check.h"
#include "authoring/number_checks.h"
#include "authoring/script_cursor.h"
#include "authoring/script_outline.h"
#include "page_interpreter/command_notes.h"
#include "page_interpreter/command_table.h"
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

class ScriptChecker : private CommandNotes {
public:
    // offline: the platform the script is read through and its commands run on (see checkScript).
    ScriptChecker(Platform& offline, std::string_view fileLabel, std::unique_ptr<ByteReader> reader,
                  bool shownWithMenuBar);
    // The PC error number of a read that failed and ended the walk early (0: none).
    int readError() const { return cursor_.readError(); }
    std::vector<Finding> run();
    // Keeps what the run reads of each command in outline as well.
    void keepOutline(ScriptOutline* outline) { outline_ = outline; }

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

    // Reads the argument lines into arguments_ and gives them as the command keeps them.
    CommandArguments checkArguments(std::span<const ArgumentLine> arguments);
    void checkGroupList(const ScriptCommand& command);
    ReadArgument checkListNumber(const ArgumentLine& argument, bool& runOnReported);
    void checkRegionUse(RegionUse use);

    // What the commands and the graphics service tell (CommandNotes).
    void lineThicknessRefused(size_t argument, int thickness) override;
    void fillPatternIgnored(size_t argument, int pattern) override;
    void textSizeIgnored(size_t argument, int size) override;
    void textBoxWithoutColumn(int16_t x1, int16_t x2) override;
    void lineEndBeforeFirstCharacter() override;
    void lineFeedWithoutCarriageReturn() override;
    void textBlockUnended() override;
    void textOffScreen(const ScreenRect& box, std::string_view text, TextCut cut) override;
    void textCovered(const ScreenRect& box, std::string_view text) override;
    // A note about an argument line that was no number says nothing new: the line was told
    // already, read as 0.
    void reportOnArgument(size_t argument, std::string message);
    // The place of the text character the text block read last.
    SourcePosition lastCharacterPlace() const;

    void report(SourcePosition at, std::string message);
    void outlineCommand(const ScriptCommand& command);
    void outlineArgument(const ArgumentLine& argument, const ReadArgument& read, int group);
    std::string commandName() const { return "\"" + std::string(command_) + "\""; }

    std::string label_;
    Platform& offline_;
    ScriptCursor cursor_;
    bool regionSet_ = false;         // a command that sets the region ran earlier in this script
    bool passingOver_ = false;       // within a run of passed-over lines already reported
    std::string_view command_;       // the command whose lines are being read
    SourcePosition commandStart_;
    ReadArguments arguments_{};  // its argument lines (a list's: its group's)
    bool missingReported_ = false;
    bool silenced_ = false;    // a list has run on into the commands after it: its lines are told
    bool inTextBody_ = false;  // a text block's command is drawing its characters
    // What has been told of the text block being drawn: each only once for each block.
    struct TextBlockTold {
        bool offScreen = false;
        bool covered = false;
        bool lineFeed = false;
        bool lineEndFirst = false;
    } textBlockTold_;

    std::vector<Finding> findings_;
    ScriptOutline* outline_ = nullptr;
};

}  // namespace lantern
