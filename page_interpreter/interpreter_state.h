#pragma once
// The interpreter's records: PageFile, ScriptLine and DrawingState, held together in one
// InterpreterState that lives as long as the viewer (nothing in it is reset between pages).
// Callers set only pageFile.name.

#include <string>

namespace lantern {

struct PageFile {
    std::string name;
    // (the interpreter adds its reader and read position here)
};

struct InterpreterState {
    PageFile pageFile;
    // (the interpreter adds ScriptLine and DrawingState here)
};

}  // namespace lantern
