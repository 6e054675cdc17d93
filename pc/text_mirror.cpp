#include "pc/text_mirror.h"

#include <algorithm>

#include "pc/cp437.h"

namespace lantern {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void appendCp437AsUtf8(std::string& out, char code) {
    const auto index = uint8_t(code);
    appendUtf8(out, index == 0 ? U' ' : kCp437ToUnicode[index]);
}

void TextMirror::add(int16_t x, int16_t y, int width, std::string_view text, int height) {
    for (Piece& piece : pieces_) {
        if (piece.x == x && piece.y == y) {
            piece.width = width;
            piece.text = text;
            piece.height = height;
            return;
        }
    }
    pieces_.push_back({x, y, width, std::string(text), height});
}

std::vector<TextMirror::Line> TextMirror::lines() const {
    // Pieces in the order they were first drawn: text blocks type their words in reading
    // order, box by box, so a row of text goes on while the pieces stay on it left to right.
    std::vector<Line> out;
    const Piece* previous = nullptr;
    for (const Piece& piece : pieces_) {
        if (previous == nullptr || piece.y != previous->y || piece.x < previous->x) {
            out.push_back({{}, piece.x, piece.y, piece.x, piece.y + kGlyphCell - 1});
        } else if (piece.x - (previous->x + previous->width) >= kGlyphCell) {
            out.back().text += ' ';
        }
        Line& line = out.back();
        line.right = std::max(line.right, piece.x + piece.width - 1);
        for (char c : piece.text) {
            // Runs of blanks read as one, and none at a line's start.
            if (c == ' ' && (line.text.empty() || line.text.back() == ' ')) continue;
            appendCp437AsUtf8(line.text, c);
        }
        previous = &piece;
    }
    return out;
}

}  // namespace lantern
