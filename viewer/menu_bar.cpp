/*
 * Draws the eight-item menu bar, finds the item under a screen point and runs the menu's key loop.
 * Every position comes from kItems (label, label x, highlight bar) and kSeparatorsX. The loop
 * shares menuSelection and lastKey in the viewer's state with the page loop. Each pass lights the
 * selected item, reads a key, then redraws the plain bar, so the lit bar moves with the selection.
 */
#include "viewer/menu_bar.h"

#include <algorithm>
#include <array>

#include "viewer/bookmark.h"

namespace lantern {

namespace {

struct ItemPlace {
    std::string_view label;
    int16_t labelX;
    int16_t barX1;
    int16_t barX2;
};

constexpr int16_t kLabelY = 190;
constexpr int16_t kBarY1 = 189;
constexpr int16_t kBarY2 = 197;

// Labels, label positions and highlight bars of items 1 ... 8. Each bar keeps two pixels
// clear of the separators; the last stops at 637, two inside the frame's right edge.
constexpr std::array<ItemPlace, kMenuItemCount> kItems = {{
    {" HELP", 17, 2, 78},
    {"BACK", 103, 82, 158},
    {" NEXT", 175, 162, 238},
    {"RESUME", 252, 242, 318},
    {"QUIT", 340, 322, 398},
    {"GOTO", 423, 402, 478},
    {"SOUND", 497, 482, 558},
    {" COLOR", 570, 562, 637},
}};

constexpr std::array<int16_t, kMenuItemCount - 1> kSeparatorsX = {80, 160, 240, 320, 400, 480, 560};

// Items are numbered 1 to 8 while kItems starts at 0, so item n is kItems[n - 1]; item must lie in
// that range.
const ItemPlace& placeOf(MenuItem item) { return kItems[size_t(item) - 1]; }

constexpr uint8_t kCodeRight = uint8_t(ScanCode::Right);
constexpr uint8_t kCodeLeft = uint8_t(ScanCode::Left);

bool endsMenu(uint8_t code) {
    return code == kKeyEnter || code == uint8_t(ScanCode::Up) || code == uint8_t(ScanCode::Down) ||
           code == uint8_t(ScanCode::F1);
}

}  // namespace

// The item number is one more than the count of separators at or left of x. For example, x = 240
// counts 80, 160 and 240, giving item 4 (RESUME), and x = 10 counts none, giving item 1.
std::optional<MenuItem> menuItemAt(int x, int y) {
    if (!kMenuBarFrame.contains(x, y)) return std::nullopt;
    // A separator belongs to the item on its right, as the pixels after it do.
    const auto separatorsBefore =
        std::count_if(kSeparatorsX.begin(), kSeparatorsX.end(), [&](int16_t s) { return s <= x; });
    return MenuItem(separatorsBefore + 1);
}

ScreenRect menuItemHighlight(MenuItem item) {
    const ItemPlace& place = placeOf(item);
    return {place.barX1, kBarY1, place.barX2, kBarY2};
}

std::string_view menuLabel(MenuItem item, const BookLayout& layout, int16_t currentPage) {
    // Item 7 reads ORDER on the pages where the layout offers the order form, and SOUND everywhere
    // else.
    if (item == MenuItem::SoundOrOrder && layout.offersOrder(currentPage)) return "ORDER";
    return placeOf(item).label;
}

void drawMenuBar(Viewer& viewer) {
    Graphics& graphics = viewer.platform.graphics;
    graphics.setColor(1);
    graphics.setFillStyle(int(FillPattern::Solid), 0);
    // The fill colour set just above is 0, so the bar is cleared to black inside the frame before
    // the separators and labels go on in colour 1.
    graphics.bar(1, 188, 638, 198);
    for (int16_t x : kSeparatorsX) graphics.line(x, 188, x, 199);
    for (uint8_t number = 1; number <= kItems.size(); ++number) {
        const MenuItem item = MenuItem(number);
        graphics.outTextXY(placeOf(item).labelX, kLabelY, menuLabel(item, viewer.layout, viewer.state.currentPage));
    }
}

void highlightMenuItem(Viewer& viewer) {
    Graphics& graphics = viewer.platform.graphics;
    const MenuItem item = MenuItem(viewer.state.menuSelection);
    const ItemPlace& place = placeOf(item);
    // Colours are reversed for the highlight: the bar is filled in colour 1 and the label written
    // over it in colour 0.
    graphics.setFillStyle(int(FillPattern::Solid), 1);
    graphics.setColor(0);
    graphics.bar(menuItemHighlight(item));
    graphics.outTextXY(place.labelX, kLabelY, menuLabel(item, viewer.layout, viewer.state.currentPage));
}

void readMenuKeys(Viewer& viewer) {
    ViewerState& state = viewer.state;
    Console& console = viewer.platform.console;
    for (;;) {
        highlightMenuItem(viewer);
        // Upper-casing lets a lower-case letter match what its capital would.
        state.lastKey = upperCased(console.readKey());
        // Only the first code is Esc; a scan code of 27 after a 0 means nothing here.
        if (state.lastKey == kKeyEsc) saveBookmarkAndExit(viewer);
        // A 0 code means the key has no character, so its scan code is read next and takes its
        // place.
        if (state.lastKey == 0) state.lastKey = upperCased(console.readKey());
        if (state.lastKey == kCodeRight) ++state.menuSelection;
        if (state.lastKey == kCodeLeft) --state.menuSelection;
        // Wrap-around on the byte: Right from 8 gives 9, which becomes 1, and Left from 1 gives 0,
        // which the next test turns into 8.
        if (state.menuSelection > kItems.size()) state.menuSelection = 1;
        if (state.menuSelection < 1) state.menuSelection = kItems.size();
        // Redrawing the whole bar clears the old highlight, so the loop ends with the bar unlit;
        // the next pass lights the new selection.
        drawMenuBar(viewer);
        if (endsMenu(state.lastKey)) return;
    }
}

}  // namespace lantern
