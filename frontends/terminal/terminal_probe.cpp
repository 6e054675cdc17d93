/*
 * Builds the capability questions, reads each reply sequence into TerminalAnswers in whatever
 * order replies come, and chooses a picture mode from the result.
 */
#include "frontends/terminal/terminal_probe.h"

#include <charconv>

namespace lantern {

namespace {

// Parses a decimal number at `at` and moves `at` past its digits; with no digits, `at` stays put
// and the result is -1.
int numberAt(std::string_view text, size_t& at) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    at = size_t(end - text.data());
    return error == std::errc() ? value : -1;
}

}  // namespace

std::string_view terminalQuestions() {
    return "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"  // kitty graphics: a 1x1 image, only checked
           "\x1b[?u"                                     // kitty keyboard flags
           "\x1b[>0q"                                    // XTVERSION
           "\x1b[16t"                                    // a cell's size in pixels
           "\x1b[c";                                     // primary device attributes, last
}

void readTerminalReply(std::string_view reply, TerminalAnswers& answers) {
    // Device attributes: parameter 4 means sixel. For example, "\x1b[?62;4;22c" reads 62, then 4
    // (sixel), then 22, and stops at the 'c'.
    if (reply.starts_with("\x1b[?") && reply.ends_with("c")) {
        answers.attributes = true;
        size_t at = 3;
        while (at < reply.size() - 1) {
            if (numberAt(reply, at) == 4) answers.sixel = true;
            if (at < reply.size() && reply[at] == ';') ++at;
            else break;
        }
    } else if (reply.starts_with("\x1b[?") && reply.ends_with("u")) {
        answers.kittyKeyboard = true;
    } else if (reply.starts_with("\x1b_G")) {
        answers.kittyGraphics = reply.find(";OK") != std::string_view::npos;
    } else if (reply.starts_with("\x1bP>|")) {
        // Drops the 4-byte "\x1bP>|" prefix and the 2-byte terminator.
        answers.version = std::string(reply.substr(4, reply.size() - 6));
    } else if (reply.starts_with("\x1b[6;") && reply.ends_with("t")) {
        size_t at = 4;
        const int height = numberAt(reply, at);
        if (at < reply.size() && reply[at] == ';') {
            ++at;
            const int width = numberAt(reply, at);
            if (width > 0 && height > 0) {
                answers.cellWidthPixels = width;
                answers.cellHeightPixels = height;
            }
        }
    }
}

PictureMode choosePictureMode(std::optional<PictureMode> asked, const TerminalAnswers& answers, bool inMultiplexer,
                              std::string_view terminalProgram) {
    // Precedence: the mode asked for, then a multiplexer, kitty graphics, iTerm2 by XTVERSION or
    // TERM_PROGRAM, sixel, and finally text.
    if (asked) return *asked;
    if (inMultiplexer) return PictureMode::Text;
    if (answers.kittyGraphics) return PictureMode::Kitty;
    if (answers.version.starts_with("iTerm2") || terminalProgram == "iTerm.app") return PictureMode::Iterm;
    if (answers.sixel) return PictureMode::Sixel;
    return PictureMode::Text;
}

}  // namespace lantern
