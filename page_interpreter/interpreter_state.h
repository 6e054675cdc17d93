#pragma once
// The interpreter's records: PageFile, ScriptLine and DrawingState, held together in one
// InterpreterState that lives as long as the viewer (nothing in it is reset between pages).
// Callers set only pageFile.name, and notes when they want to hear what the commands do
// otherwise than asked.

#include "page_interpreter/command_notes.h"
#include "page_interpreter/drawing_state.h"
#include "page_interpreter/page_file.h"

namespace lantern {

struct InterpreterState {
    PageFile pageFile;
    ScriptLine scriptLine;
    DrawingState drawing;
    CommandNotes* notes = nullptr;  // none in the viewer
};

}  // namespace lantern
