#pragma once
// What the check read of a script, kept for the editor: each command it ran, where its
// keyword stands, and each argument line with the value the command keeps. The editor
// features (hover, hints, outline, folding) stand on the check's own reading of the
// script, so they can never disagree with it or with the viewer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/check.h"
#include "page_interpreter/command_table.h"

namespace lantern {

struct OutlineArgument {
    const ArgumentLine* argument = nullptr;  // its row in the command table
    int line = 1;                            // from 1, as the findings count lines
    std::string text;                        // the line as read: at most 80 characters
    int32_t value = 0;                       // as the command keeps it
    bool isNumber = false;                   // a number line that held a number
    int group = 0;                           // a list's group, from 0; 0 for other commands
};

struct OutlineCommand {
    const ScriptCommand* command = nullptr;
    int line = 1;          // the keyword's line, from 1
    size_t endOffset = 0;  // the offset of the byte after the last one the command read
    bool ranOn = false;    // a list that ran on into the commands after it
    std::vector<OutlineArgument> arguments;
};

struct ScriptOutline {
    std::vector<OutlineCommand> commands;
    // A huge script is checked whole but outlined only this far: an editor shows a page.
    size_t argumentsKept = 0;
    bool cutShort = false;
};

// Arguments a ScriptOutline keeps at most.
inline constexpr size_t kMostOutlinedArguments = 100000;

struct CheckedScript {
    std::vector<Finding> findings;
    ScriptOutline outline;
};

// checkScript, keeping its reading as well.
CheckedScript checkScriptWithOutline(Platform& offline, std::string_view fileLabel, std::string_view bytes,
                                     bool shownWithMenuBar);

}  // namespace lantern
