#pragma once
// What the page shows: the graphics screen with lit pixels in the display colour, or,
// while the graphics mode is left, the console's text screen. It also follows the words
// the program draws, so the page can offer them as text (screen readers, find in page).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/console_model.h"
#include "pc/display.h"
#include "pc/graphics.h"

namespace lantern {

// Appends a character (below U+10000) as UTF-8.
void appendUtf8(std::string& out, char32_t character);

inline constexpr int kCursorBlinkHalf_ms = 267;  // the text cursor is on, then off, this long

// The words on the graphics screen since it was last cleared, in reading order: text drawn
// again at the same place replaces what was there, and glyphs drawn one by one side by
// side (the typewriter's text blocks) join into words; a blank cell between them is a space.
class TextMirror {
public:
    static constexpr int kGlyphCell = 8;

    void add(int16_t x, int16_t y, int width, std::string_view text);
    void clear() { pieces_.clear(); }
    // One line per row of text, as UTF-8.
    std::string lines() const;

private:
    struct Piece {
        int x, y, width;
        std::string text;
    };
    std::vector<Piece> pieces_;
};

class WebScreen : public DisplayListener {
public:
    WebScreen(Graphics& graphics, const ConsoleModel& console);

    // Presents the screen now; the text screen's cursor shows when cursorVisible.
    void show(bool cursorVisible);
    // Tells the page the words now shown, when they changed since the last time.
    void announceText();

    void paletteChanged(int, int) override {}
    void modeChanged(bool) override { mirror_.clear(); }
    void textDrawn(int16_t x, int16_t y, std::string_view text) override;
    void screenCleared() override { mirror_.clear(); }

private:
    Graphics& graphics_;
    const ConsoleModel& console_;
    Frame frame_;
    std::vector<uint8_t> unpacked_;  // the frame one byte a pixel, for the page
    TextMirror mirror_;
    std::string announced_;
};

}  // namespace lantern
