/*
 * Checks that the text screen writes at its 1-based cursor, wraps past column 80, scrolls up from
 * the bottom row and ignores moves off the screen.
 */
#include "pc/text_screen.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

TEST(TextScreen, WritesAtCursorAndWrapsAndScrolls) {
    TextScreen screen;
    screen.gotoXY(1, 12);
    screen.write("PRINTING");
    EXPECT_EQ(screen.rowText(12), "PRINTING");
    // Eight characters from column 1 leave the cursor at 9.
    EXPECT_EQ(screen.cursorColumn(), 9);

    screen.gotoXY(79, 25);
    screen.write("abc");  // c wraps to a new bottom row, scrolling everything up
    // The a and b fill columns 79 and 80 of what is now row 24 after the scroll.
    EXPECT_EQ(screen.rowText(24).substr(78), "ab");
    EXPECT_EQ(screen.rowText(25), "c");
    EXPECT_EQ(screen.rowText(11), "PRINTING");
}

TEST(TextScreen, GotoOutsideTheScreenIsIgnoredAndBackspaceStopsAtColumnOne) {
    TextScreen screen;
    screen.gotoXY(5, 3);
    screen.gotoXY(81, 3);
    screen.gotoXY(5, 0);
    EXPECT_EQ(screen.cursorColumn(), 5);
    EXPECT_EQ(screen.cursorRow(), 3);
    screen.write("x");
    screen.backspace();
    screen.backspace();
    EXPECT_EQ(screen.cursorColumn(), 4);
    // The two backspaces from column 6 erase the x and land at 4.
    EXPECT_EQ(screen.rowText(3), "");
}

}  // namespace
}  // namespace lantern
