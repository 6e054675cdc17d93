#pragma once
// The seventeen commands of a page script, each run when its keyword matched. A command
// reads its argument lines into ScriptLine as it goes, so the keyword tests after it in
// the same dispatch pass see the last line it read.

#include <cstdint>
#include <string_view>

#include "page_interpreter/interpreter_state.h"
#include "page_interpreter/page_script.h"
#include "platform/platform.h"

namespace lantern {

using ScriptCommand = void (*)(Platform&, InterpreterState&);

struct KeywordCommand {
    std::string_view keyword;
    ScriptCommand run;
};

// The keywords in the order the dispatch pass tests them.
extern const KeywordCommand kDispatchOrder[17];

// One dispatch pass over ScriptLine: each keyword tested in turn against the line as it
// stands when that test is reached.
void runDispatchPass(Platform& platform, InterpreterState& state);

// Reads the next line into ScriptLine and gives its number (0 when it is not one). Argument
// lines are read without an end-of-file test: at the end they are empty lines, so 0.
int32_t readNumber(Platform& platform, InterpreterState& state);

void drawCommand(Platform& platform, InterpreterState& state);           // "draw"
void rectangleCommand(Platform& platform, InterpreterState& state);      // "rectangle"
void mainRectCommand(Platform& platform, InterpreterState& state);       // "mainrect"
void lineCommand(Platform& platform, InterpreterState& state);           // "line"
void circleCommand(Platform& platform, InterpreterState& state);         // "circle"
void lineStyleCommand(Platform& platform, InterpreterState& state);      // "linestyle"
void ellipseCommand(Platform& platform, InterpreterState& state);        // "ellipse"
void floodCommand(Platform& platform, InterpreterState& state);          // "flood"
void fatbitCommand(Platform& platform, InterpreterState& state);         // "fatbit"
void textCommand(Platform& platform, InterpreterState& state);           // "text"
void changePatternCommand(Platform& platform, InterpreterState& state);  // "changepattern"
void blankRegionCommand(Platform& platform, InterpreterState& state);    // "KY"
void copyRegionCommand(Platform& platform, InterpreterState& state);     // "KC"
void moveRegionCommand(Platform& platform, InterpreterState& state);     // "KV"
void delayCommand(Platform& platform, InterpreterState& state);          // "delay"
void bigTextCommand(Platform& platform, InterpreterState& state);        // "bigtext"
void setRegionCommand(Platform& platform, InterpreterState& state);      // "KB"

}  // namespace lantern
