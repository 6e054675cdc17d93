#pragma once
// The words the screen shows, for the page to offer as text (screen readers, find in
// page): on the graphics screen the words the program drew, followed as it draws them;
// while the graphics mode is left, the console's text screen.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/console_model.h"
#include "pc/graphics.h"

namespace lantern {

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

class ScreenText : public DisplayListener {
public:
    ScreenText(Graphics& graphics, const ConsoleModel& console);

    // Tells the page the words now shown, when they changed since the last time.
    void announce();

    void paletteChanged(int, int) override {}
    void modeChanged(bool) override { mirror_.clear(); }
    void textDrawn(int16_t x, int16_t y, std::string_view text) override;
    void screenCleared() override { mirror_.clear(); }

private:
    Graphics& graphics_;
    const ConsoleModel& console_;
    TextMirror mirror_;
    std::string announced_;
};

}  // namespace lantern
