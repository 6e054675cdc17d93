#include "viewer/page_loop.h"

#include <gtest/gtest.h>

#include "viewer/menu_bar.h"
#include "support/picture_checks.h"
#include "viewer_test_support.h"

namespace lantern::testing {
namespace {

std::string repeated(std::string_view key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) (keys += key) += ' ';
    return keys;
}

struct NavigationCase {
    std::string keys;
    int page;
    int selection;
    std::string opened;  // every script opened, in order
};

void PrintTo(const NavigationCase& c, std::ostream* out) { *out << "keys \"" << c.keys.substr(0, 60) << '"'; }

class Navigation : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(Navigation, KeysMoveThePageAndTheHighlight) {
    BookPlatform book;
    const ViewerRun run = book.run(GetParam().keys);
    EXPECT_FALSE(run.halt.has_value());
    EXPECT_EQ(run.state.currentPage, GetParam().page);
    EXPECT_EQ(run.state.menuSelection, GetParam().selection);
    if (!GetParam().opened.empty()) {
        EXPECT_EQ(run.opened(), GetParam().opened);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PageLoop, Navigation,
    ::testing::Values(
        // NEXT is highlighted at start, so Enter pages forward; the highlight stays.
        NavigationCase{"Enter Enter", 2, 3, "0 1 2"},
        NavigationCase{"Down Down Up", 1, 3, "0 1 2 1"},
        // The clamp comes after the step: page 0 and page 72 are shown again.
        NavigationCase{"Up", 0, 3, "0 0"},
        NavigationCase{"Left Enter", 0, 2, "0 0"},
        NavigationCase{repeated("Down", 74), 72, 3, ""},
        NavigationCase{repeated("Down", 72) + "Enter", 72, 3, ""},
        // Right and Left wrap between items 8 and 1 without ending the menu.
        NavigationCase{"Right Right Right Right Right Right", 0, 1, "0"},
        NavigationCase{"Left Left Left", 0, 8, "0"},
        // Up and Down never start the highlighted item, QUIT included.
        NavigationCase{"Right Right Down Up", 0, 5, "0 1 0"},
        // Typed letters upper-case to scan codes: P down, H up, M right, K left, ";" F1.
        NavigationCase{"p p h", 1, 3, "0 1 2 1"},
        NavigationCase{"m m k", 0, 4, "0"},
        NavigationCase{"; x", 0, 3, "0 help 0"},
        // Alt+F9, Alt+F1, Alt+F6 and Alt+F4 upper-case to P, H, M and K.
        NavigationCase{"Alt+F9 Alt+F9 Alt+F1 Alt+F6 Alt+F4 Alt+F4", 1, 2, "0 1 2 1"},
        // Only the first code is compared with Esc; other codes only redraw the menu.
        NavigationCase{"#0 #27 a Space Tab F2 Enter", 1, 3, "0 1"}));

TEST(PageLoop, Page52PlaysTheSirenAndPage53StartsTheOrderForm) {
    BookPlatform book;
    book.typeKeys("Right Right Right Enter 9 " + repeated("Down", 4) + "Right Enter");
    ViewerRun run = book.run();
    EXPECT_EQ(run.state.currentPage, 52);
    EXPECT_GT(book.speaker.toneChanges().size(), 2251u);
    EXPECT_EQ(menuLabel(MenuItem::SoundOrOrder, classicBook(), 52), "SOUND");

    BookPlatform order;
    run = order.run("Right Right Right Enter 0 Right Enter");
    EXPECT_EQ(run.state.currentPage, 53);
    EXPECT_TRUE(order.speaker.toneChanges().empty());
    EXPECT_FALSE(order.graphics.inGraphicsMode());  // waiting at the printer question
    EXPECT_EQ(menuLabel(MenuItem::SoundOrOrder, classicBook(), 53), "ORDER");
}

TEST(PageLoop, CtrlBreakAtAMenuKeyEndsWith255AndWritesNoBookmark) {
    BookPlatform book;
    const ViewerRun run = book.run("Enter CtrlBreak Enter");
    ASSERT_TRUE(run.halt.has_value());
    EXPECT_EQ(run.halt->exitCode, 255);
    EXPECT_EQ(run.halt->consoleText, "^C");
    EXPECT_EQ(run.state.currentPage, 1);
    EXPECT_FALSE(book.files.files.contains("resume"));
}

TEST(PageLoop, AMissingPageScriptEndsWithTheRunTimeErrorReport) {
    BookPlatform book;
    book.files.files.erase("1");
    const ViewerRun run = book.run("Enter");
    ASSERT_TRUE(run.halt.has_value());
    EXPECT_EQ(run.halt->exitCode, 2);
    EXPECT_EQ(run.halt->consoleText, "Runtime error 002 at 0000:0000.");
}

// The menu bar's pixels: frame, black inside, separators, and the highlight of NEXT.
TEST(MenuBar, HighlightIsALitBarBetweenTheSeparators) {
    BookPlatform book;
    book.run("");
    const Bitmap& screen = book.graphics.screen();
    EXPECT_EQ(screen.get(0, 187), 1);
    EXPECT_EQ(screen.get(639, 199), 1);
    EXPECT_EQ(screen.get(160, 192), 1);  // separator
    EXPECT_EQ(screen.get(161, 192), 0);  // gap left of the NEXT bar
    EXPECT_EQ(screen.get(162, 189), 1);  // NEXT bar corners
    EXPECT_EQ(screen.get(238, 197), 1);
    EXPECT_EQ(screen.get(239, 192), 0);
    EXPECT_EQ(screen.get(82, 189), 0);  // BACK is not highlighted
    EXPECT_EQ(screen.get(1, 188), 0);   // inside the frame is black
    // The labels are drawn: some lit pixel in BACK's label cell, some unlit in NEXT's.
    EXPECT_GT(litCount(screen, 103, 190, 134, 197), 20);
    EXPECT_GT(32 * 8 - litCount(screen, 183, 190, 214, 197), 20);
}

// The places the web page taps and reads: every point of the bar belongs to the item
// between its separators, and the highlight's top row is lit for the selected item only.
TEST(MenuBar, ItemPlacesMatchWhatIsDrawn) {
    struct Point {
        int x, y;
        std::optional<MenuItem> item;
    };
    for (const Point& point : std::vector<Point>{{0, 187, MenuItem::Help},
                                                 {79, 199, MenuItem::Help},
                                                 {80, 192, MenuItem::Back},
                                                 {320, 192, MenuItem::Quit},
                                                 {639, 199, MenuItem::Colour},
                                                 {300, 186, std::nullopt},
                                                 {640, 192, std::nullopt},
                                                 {-1, 192, std::nullopt},
                                                 {10, 200, std::nullopt}})
        EXPECT_EQ(menuItemAt(point.x, point.y), point.item) << point.x << ", " << point.y;

    for (int rights = 0; rights < kMenuItemCount; ++rights) {
        BookPlatform book;
        const ViewerRun run = book.run(repeated("Right", rights));
        const Bitmap& screen = book.graphics.screen();
        for (int number = 1; number <= kMenuItemCount; ++number) {
            const ScreenRect bar = menuItemHighlight(MenuItem(number));
            EXPECT_EQ(menuItemAt(bar.left, bar.top), MenuItem(number));
            for (int x = bar.left; x <= bar.right; ++x)
                ASSERT_EQ(screen.get(x, bar.top), number == run.state.menuSelection ? 1 : 0)
                    << "item " << number << ", selected " << int(run.state.menuSelection) << ", x " << x;
        }
    }
}

}  // namespace
}  // namespace lantern::testing
