#pragma once
// What the terminal can show, found by asking it: the kitty graphics protocol (a query
// image), the kitty keyboard protocol (its flags), its name and version (XTVERSION), the
// size of a cell in pixels, and last its primary device attributes (which say whether it
// draws sixel). Every terminal answers the last one, so once its answer is in, so are the
// others it will give; a terminal that answers nothing is waited for only so long.

#include <optional>
#include <string>
#include <string_view>

#include "frontends/terminal/terminal_picture.h"

namespace lantern {

inline constexpr int kProbeTimeout_ms = 400;

struct TerminalAnswers {
    bool attributes = false;  // the device attributes came: the answers are complete
    bool sixel = false;
    bool kittyGraphics = false;
    bool kittyKeyboard = false;
    std::string version;  // XTVERSION's text, if any
    int cellWidthPixels = 0, cellHeightPixels = 0;
};

// The questions, in one write.
std::string_view terminalQuestions();
// Takes one reply (a whole sequence as KeyParser hands it over) into answers.
void readTerminalReply(std::string_view reply, TerminalAnswers& answers);

// The mode to use: the one asked for, else the best the answers allow. Inside a terminal
// multiplexer (inMultiplexer) pictures do not reach the terminal: text.
PictureMode choosePictureMode(std::optional<PictureMode> asked, const TerminalAnswers& answers, bool inMultiplexer,
                              std::string_view terminalProgram);

}  // namespace lantern
