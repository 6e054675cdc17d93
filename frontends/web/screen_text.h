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
#include "pc/text_mirror.h"

namespace lantern {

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
    std::vector<int> announcedBoxes_;
};

}  // namespace lantern
