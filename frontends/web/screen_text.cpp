#include "frontends/web/screen_text.h"

#include "frontends/web/web_host.h"

namespace lantern {

ScreenText::ScreenText(Graphics& graphics, const ConsoleModel& console) : graphics_(graphics), console_(console) {
    graphics_.setDisplayListener(this);
}

void ScreenText::textDrawn(int16_t x, int16_t y, std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) return;
    mirror_.add(x, y, graphics_.textWidth(text), text);
}

void ScreenText::announce() {
    std::string text;
    // Where each line of the graphics screen lies, four numbers a line: left, top, right,
    // bottom (the page finds the line a reader taps). The text screen gives none.
    std::vector<int> boxes;
    if (graphics_.inGraphicsMode()) {
        for (const TextMirror::Line& line : mirror_.lines()) {
            text += line.text;
            text += '\n';
            boxes.insert(boxes.end(), {line.left, line.top, line.right, line.bottom});
        }
        if (!text.empty()) text.pop_back();
    } else {
        for (int row = 1; row <= kTextRows; ++row) {
            std::string_view line = console_.textScreen().rowText(row);
            for (char c : line) appendCp437AsUtf8(text, c);
            text += '\n';
        }
        while (!text.empty() && text.back() == '\n') text.pop_back();
    }
    if (text == announced_ && boxes == announcedBoxes_) return;
    announced_ = text;
    announcedBoxes_ = boxes;
    lantern_host_page_text(announced_.c_str(), announcedBoxes_.data(), int(announcedBoxes_.size() / 4));
}

}  // namespace lantern
