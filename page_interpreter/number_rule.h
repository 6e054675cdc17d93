#pragma once
// The number rule of page scripts and the bookmark, and the reading of a number line.

#include <cstdint>
#include <string_view>

#include "page_interpreter/interpreter_state.h"
#include "platform/platform.h"

namespace lantern {

// The whole text as one number: blanks, an optional sign, decimal digits or "$" and hex
// digits, running to the end of the text; 0 for anything else.
int32_t parseNumber(std::string_view text);

// Reads the next line into ScriptLine and gives its number (0 when it is not one). Argument
// lines are read without an end-of-file test: at the end they are empty lines, so 0.
int32_t readNumber(Platform& platform, InterpreterState& state);

}  // namespace lantern
