#pragma once
// The page-script interpreter: reads one page script from its first line to its end and
// draws it through the graphics service. What the viewer needs of it is here; the
// records' fields and the commands live in the interpreter's own headers.

#include "page_interpreter/interpreter_state.h"
#include "platform/platform.h"

namespace lantern {

// Draws the script named state.pageFile.name (set by the caller) from the book's files.
// Starts with a solid one-pixel line style and solid fill in colour 1, ends the same way;
// the text settings of the last "bigtext", the drawing colour, lastColumn and the screen
// region carry over to the next call. A script that cannot be opened or read ends the
// program: throws Halt with the run-time error report and the PC error number.
void runPageScript(Platform& platform, InterpreterState& state);

// The styles every script starts from (above), for a caller that runs the commands itself.
void startScriptDrawing(Graphics& graphics, DrawingState& drawing);

}  // namespace lantern
