#include "authoring/page_drawing.h"

#include <string>

#include "page_interpreter/page_script.h"

namespace lantern {

void drawPageAsTheViewerDoes(Platform& platform, InterpreterState& state, std::string_view name) {
    Graphics& graphics = platform.graphics;
    graphics.clearDevice();
    // The index page's script draws inside this frame and may fill up to it.
    if (name == "goto") {
        graphics.rectangle(0, 0, 639, 199);
        graphics.rectangle(6, 3, 633, 196);
    }
    state.pageFile.name = std::string(name);
    runPageScript(platform, state);
}

}  // namespace lantern
