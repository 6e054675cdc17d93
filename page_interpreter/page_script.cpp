// runPageScript and its dispatch: one command line after another, each tested against
// the keywords of the command table in its order.

#include "page_interpreter/page_script.h"

#include "page_interpreter/command_table.h"

namespace lantern {

namespace {

constexpr int kSolidLine = 0;

void setScriptStartStyles(Graphics& graphics) {
    graphics.setLineStyle(kSolidLine, 0, kNormWidth);
    graphics.setFillStyle(int(FillPattern::Solid), 1);
}

// Closes the page file however the script ends, a halt included.
struct PageFileCloser {
    PageFile& file;
    ~PageFileCloser() { closePageFile(file); }
};

// One dispatch pass over ScriptLine: each keyword tested in turn against the line as it
// stands when that test is reached. Deliberately no else: a command's last argument line
// is tested by the later keywords.
void runDispatchPass(Platform& platform, InterpreterState& state) {
    for (const ScriptCommand& command : scriptCommands()) {
        if (state.scriptLine == command.keyword) runScriptCommand(platform, state, command);
    }
}

}  // namespace

void startScriptDrawing(Graphics& graphics, DrawingState& drawing) {
    setScriptStartStyles(graphics);
    drawing.fillPattern = uint8_t(FillPattern::Solid);
    drawing.fillColour = 1;
}

void runPageScript(Platform& platform, InterpreterState& state) {
    startScriptDrawing(platform.graphics, state.drawing);

    openPageFile(platform, state.pageFile);
    {
        PageFileCloser closer{state.pageFile};
        while (!atEndOfPageFile(platform, state.pageFile)) {
            readScriptLine(platform, state.pageFile, state.scriptLine);
            runDispatchPass(platform, state);
        }
    }
    setScriptStartStyles(platform.graphics);
}

}  // namespace lantern
