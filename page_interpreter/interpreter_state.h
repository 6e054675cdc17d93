#pragma once
// The interpreter's records: PageFile, ScriptLine and DrawingState, held together in one
// InterpreterState that lives as long as the viewer (nothing in it is reset between pages).
// Callers set only pageFile.name.

#include "page_interpreter/drawing_state.h"
#include "page_interpreter/page_file.h"

namespace lantern {

struct InterpreterState {
    PageFile pageFile;
    ScriptLine scriptLine;
    DrawingState drawing;
};

}  // namespace lantern
