#pragma once
// The words the graphics screen shows, followed as the program draws them, for frontends
// that offer the page as text too (the browser's text layer, the terminal's text mode).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

// Appends a character as UTF-8.
void appendUtf8(std::string& out, char32_t character);
// The character a code page 437 code shows, as UTF-8; the null code shows blank.
void appendCp437AsUtf8(std::string& out, char code);

// The words on the graphics screen since it was last cleared: text drawn again at the same
// place replaces what was there, and glyphs drawn one by one side by side (the typewriter's
// text blocks) join into words; a blank cell between them is a space.
class TextMirror {
public:
    static constexpr int kGlyphCell = 8;

    // Text in code page 437 drawn at (x, y), width pixels wide and height pixels high
    // (big text is more than a cell high).
    struct Piece {
        int x, y, width;
        std::string text;
        int height = kGlyphCell;
    };

    void add(int16_t x, int16_t y, int width, std::string_view text, int height = kGlyphCell);
    void clear() { pieces_.clear(); }
    // In the order they were first drawn.
    const std::vector<Piece>& pieces() const { return pieces_; }
    // A row of text as UTF-8 and the screen's pixels its pieces cover (8x8 cells), both
    // corners included.
    struct Line {
        std::string text;
        int left, top, right, bottom;
    };
    // One per row of text, in reading order.
    std::vector<Line> lines() const;

private:
    std::vector<Piece> pieces_;
};

}  // namespace lantern
