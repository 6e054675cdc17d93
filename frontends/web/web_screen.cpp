#include "frontends/web/web_screen.h"

#include <algorithm>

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

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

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

WebScreen::WebScreen(Graphics& graphics, const ConsoleModel& console) : graphics_(graphics), console_(console) {
    graphics_.setDisplayListener(this);
}

void WebScreen::textDrawn(int16_t x, int16_t y, std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) return;
    mirror_.add(x, y, graphics_.textWidth(text), text);
}

void WebScreen::show(bool cursorVisible) {
    composeFrame(graphics_, console_.textScreen(), cursorVisible, frame_);
    const Rgb lit = rgbiColour(frame_.colour);
    // The page's canvas takes one byte a pixel; the frame keeps them packed.
    const Bitmap& pixels = frame_.pixels;
    unpacked_.resize(size_t(pixels.width()) * size_t(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y) pixels.unpackedRow(y, &unpacked_[size_t(y) * size_t(pixels.width())]);
    lantern_host_present(unpacked_.data(), pixels.width(), pixels.height(), lit.r, lit.g, lit.b);
}

void WebScreen::announceText() {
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
