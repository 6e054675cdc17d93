// runPageScript and its dispatch: one command line after another, each tested against
// the seventeen keywords in a fixed order.

#include "page_interpreter/page_script.h"

#include "page_interpreter/script_commands.h"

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

}  // namespace

const KeywordCommand kDispatchOrder[17] = {
    {"draw", drawCommand},
    {"rectangle", rectangleCommand},
    {"mainrect", mainRectCommand},
    {"line", lineCommand},
    {"circle", circleCommand},
    {"linestyle", lineStyleCommand},
    {"ellipse", ellipseCommand},
    {"flood", floodCommand},
    {"fatbit", fatbitCommand},
    {"text", textCommand},
    {"changepattern", changePatternCommand},
    {"KY", blankRegionCommand},
    {"KC", copyRegionCommand},
    {"KV", moveRegionCommand},
    {"delay", delayCommand},
    {"bigtext", bigTextCommand},
    {"KB", setRegionCommand},
};

void runDispatchPass(Platform& platform, InterpreterState& state) {
    // Deliberately no else: a command's last argument line is tested by the later keywords.
    for (const KeywordCommand& entry : kDispatchOrder) {
        if (state.scriptLine == entry.keyword) entry.run(platform, state);
    }
}

int32_t readNumber(Platform& platform, InterpreterState& state) {
    readScriptLine(platform, state.pageFile, state.scriptLine);
    return parseNumber(state.scriptLine.text());
}

void runPageScript(Platform& platform, InterpreterState& state) {
    setScriptStartStyles(platform.graphics);
    state.drawing.fillPattern = uint8_t(FillPattern::Solid);
    state.drawing.fillColour = 1;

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
