#include "frontends/web/screen_text.h"

#include <algorithm>

#include "frontends/web/page_events.h"
#include "frontends/web/web_host.h"
#include "pc/cp437.h"

namespace lantern {

namespace {

// The character a code page 437 code shows; the null code shows blank.
char32_t unicodeOf(char code) {
    const auto index = uint8_t(code);
    return index == 0 ? U' ' : kCp437ToUnicode[index];
}

}  // namespace

void TextMirror::add(int16_t x, int16_t y, int width, std::string_view text) {
    for (Piece& piece : pieces_) {
        if (piece.x == x && piece.y == y) {
            piece.width = width;
            piece.text = text;
            return;
        }
    }
    pieces_.push_back({x, y, width, std::string(text)});
}

std::string TextMirror::lines() const {
    // Pieces in the order they were first drawn: text blocks type their words in reading
    // order, box by box, so a row of text goes on while the pieces stay on it left to right.
    std::string out;
    const Piece* previous = nullptr;
    for (const Piece& piece : pieces_) {
        if (previous != nullptr) {
            if (piece.y != previous->y || piece.x < previous->x) out += '\n';
            else if (piece.x - (previous->x + previous->width) >= kGlyphCell) out += ' ';
        }
        for (char c : piece.text) {
            // Runs of blanks read as one, and none at a line's start.
            if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '\n')) continue;
            appendUtf8(out, unicodeOf(c));
        }
        previous = &piece;
    }
    return out;
}

ScreenText::ScreenText(Graphics& graphics, const ConsoleModel& console) : graphics_(graphics), console_(console) {
    graphics_.setDisplayListener(this);
}

void ScreenText::textDrawn(int16_t x, int16_t y, std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) return;
    mirror_.add(x, y, graphics_.textWidth(text), text);
}

void ScreenText::announce() {
    std::string text;
    if (graphics_.inGraphicsMode()) {
        text = mirror_.lines();
    } else {
        for (int row = 1; row <= kTextRows; ++row) {
            std::string_view line = console_.textScreen().rowText(row);
            for (char c : line) appendUtf8(text, unicodeOf(c));
            text += '\n';
        }
        while (!text.empty() && text.back() == '\n') text.pop_back();
    }
    if (text == announced_) return;
    announced_ = text;
    lantern_host_page_text(announced_.c_str());
}

}  // namespace lantern
