// What the page asks of the program instead of keeping copies of its own: which browser
// keys are PC keys, the key events it queues for the program (page_events.h), and the
// menu bar's places for taps. The page (program.js) reads them through these exports once
// the module is ready, before the program starts; they touch no state, so they may be
// called while the program waits.

#include <emscripten.h>

#include <iterator>

#include "frontends/web/page_events.h"
#include "frontends/web/web_host.h"
#include "pc/pc_keys.h"
#include "viewer/menu_bar.h"

namespace lantern {
namespace {

struct BrowserKey {
    const char* name;  // as KeyboardEvent.key names it
    PcKey key;
};

// The keys without a character that the program reads. Pause is Ctrl-Break with Ctrl; the
// page sends that on its own channel.
constexpr BrowserKey kBrowserKeys[] = {
    {"Enter", PcKey::Enter},   {"Escape", PcKey::Escape},  {"Backspace", PcKey::Backspace},
    {"Tab", PcKey::Tab},       {"F1", PcKey::F1},          {"F2", PcKey::F2},
    {"F3", PcKey::F3},         {"F4", PcKey::F4},          {"F5", PcKey::F5},
    {"F6", PcKey::F6},         {"F7", PcKey::F7},          {"F8", PcKey::F8},
    {"F9", PcKey::F9},         {"F10", PcKey::F10},        {"F11", PcKey::F11},
    {"F12", PcKey::F12},       {"Home", PcKey::Home},      {"ArrowUp", PcKey::Up},
    {"PageUp", PcKey::PageUp}, {"ArrowLeft", PcKey::Left}, {"ArrowRight", PcKey::Right},
    {"End", PcKey::End},       {"ArrowDown", PcKey::Down}, {"PageDown", PcKey::PageDown},
    {"Insert", PcKey::Insert}, {"Delete", PcKey::Delete},  {"Pause", PcKey::Pause},
};

bool isKeyIndex(int i) { return i >= 0 && size_t(i) < std::size(kBrowserKeys); }
bool isMenuItemIndex(int item) { return item >= 0 && item < kMenuItemCount; }

int keyEvent(PcKey key, int shift, int ctrl, int alt, int letter) {
    return pageKeyEvent(key, {shift != 0, ctrl != 0, alt != 0}, char(letter));
}

}  // namespace
}  // namespace lantern

extern "C" {

EMSCRIPTEN_KEEPALIVE int lantern_page_key_count() { return int(std::size(lantern::kBrowserKeys)); }

// The browser's name of key i (0 <= i < lantern_page_key_count()), or "".
EMSCRIPTEN_KEEPALIVE const char* lantern_page_key_name(int i) {
    return lantern::isKeyIndex(i) ? lantern::kBrowserKeys[i].name : "";
}

// The event of key i pressed with the modifiers (each 0 or 1), or -1 for no key.
EMSCRIPTEN_KEEPALIVE int lantern_page_key_event(int i, int shift, int ctrl, int alt) {
    return lantern::isKeyIndex(i) ? lantern::keyEvent(lantern::kBrowserKeys[i].key, shift, ctrl, alt, 0) : -1;
}

// The event of a letter key ('a' ... 'z') pressed with Ctrl or Alt.
EMSCRIPTEN_KEEPALIVE int lantern_page_letter_event(int letter, int shift, int ctrl, int alt) {
    return lantern::keyEvent(lantern::PcKey::Letter, shift, ctrl, alt, letter);
}

// The event of a typed character.
EMSCRIPTEN_KEEPALIVE int lantern_page_character_event(int code_point) {
    return lantern::pageCharacterEvent(char32_t(code_point));
}

// How the page asks for the help page and the index page (lantern_host_take_page_request).
EMSCRIPTEN_KEEPALIVE int lantern_page_help_request() { return kPageRequestHelp; }
EMSCRIPTEN_KEEPALIVE int lantern_page_index_request() { return kPageRequestIndex; }

EMSCRIPTEN_KEEPALIVE int lantern_page_menu_item_count() { return lantern::kMenuItemCount; }

// The item (0 the leftmost) whose place on the menu bar holds the screen point, or -1.
EMSCRIPTEN_KEEPALIVE int lantern_page_menu_item_at(int x, int y) {
    const auto item = lantern::menuItemAt(x, y);
    return item ? int(*item) - 1 : -1;
}

// A pixel lit only while item is selected: the top left corner of its highlight bar,
// which no label covers; -1 for no item.
EMSCRIPTEN_KEEPALIVE int lantern_page_menu_highlight_x(int item) {
    return lantern::isMenuItemIndex(item) ? lantern::menuItemHighlight(lantern::MenuItem(item + 1)).left : -1;
}
EMSCRIPTEN_KEEPALIVE int lantern_page_menu_highlight_y(int item) {
    return lantern::isMenuItemIndex(item) ? lantern::menuItemHighlight(lantern::MenuItem(item + 1)).top : -1;
}
}
