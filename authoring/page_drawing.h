#pragma once
// A page drawn the way the viewer draws it, for the tools that show pages to authors:
// the screen cleared, the index page ("goto") inside the viewer's double frame, then the
// script. A script that cannot be opened or read throws Halt, as it ends the viewer.

#include <string_view>

#include "page_interpreter/interpreter_state.h"
#include "platform/platform.h"

namespace lantern {

void drawPageAsTheViewerDoes(Platform& platform, InterpreterState& state, std::string_view name);

}  // namespace lantern
