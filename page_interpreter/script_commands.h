#pragma once
// The drawing functions of the page-script commands, one for each row of the command
// table. Each gets its argument lines as the table had them read and kept; a list command
// is called once for each group.

#include "page_interpreter/command_table.h"
#include "page_interpreter/interpreter_state.h"
#include "platform/platform.h"

namespace lantern {

void rectangleCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);      // "rectangle"
void mainRectCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);       // "mainrect"
void lineCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);           // "line", "draw"
void circleCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);         // "circle"
void lineStyleCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);      // "linestyle"
void ellipseCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);        // "ellipse"
void floodCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);          // "flood"
void fatbitCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);         // "fatbit"
void textCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);           // "text"
void changePatternCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);  // "changepattern"
void blankRegionCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);    // "KY"
void copyRegionCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);     // "KC"
void moveRegionCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);     // "KV"
void delayCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);          // "delay"
void bigTextCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);        // "bigtext"
void setRegionCommand(Platform& platform, InterpreterState& state, const CommandArguments& a);      // "KB"

}  // namespace lantern
