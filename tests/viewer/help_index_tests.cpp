/*
 * These tests cover the help screen and the goto index page, both reached through the menu or
 * through keys. Each case types keys and checks the final page, the scripts opened in order, the
 * menu highlight and chosen pixels. Together they show which code closes a screen, which code is
 * passed on to the next page, and how a digit picks a page on the index. A missing help or goto
 * script ends the run with exit code 2 and the runtime error text.
 */
#include "viewer/help_index.h"

#include <gtest/gtest.h>

#include "viewer_test_support.h"

namespace lantern::testing {
namespace {

// The trailing space lets a key name be appended directly after it.
constexpr std::string_view kToGoto = "Right Right Right Enter ";

struct ScreenCase {
    std::string keys;
    int page;
    std::string opened;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << '"' << c.keys << '"'; }

class HelpAndIndex : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(HelpAndIndex, OneCodeClosesTheScreenAndTheRestGoesToTheNextPage) {
    // opened() gives every script opened, in order, as one space-separated string, so a screen
    // that closes and reopens the page shows it twice.
    BookPlatform book;
    const ViewerRun run = book.run(GetParam().keys);
    EXPECT_FALSE(run.halt.has_value());
    EXPECT_EQ(run.state.currentPage, GetParam().page);
    EXPECT_EQ(run.opened(), GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Viewer, HelpAndIndex,
    ::testing::Values(
        // Help from F1, from ";" and from Enter on HELP; Esc only closes it.
        ScreenCase{"Enter F1 Esc", 1, "0 1 help 1"},
        ScreenCase{"Enter ; x", 1, "0 1 help 1"},
        ScreenCase{"Enter Left Left Enter Esc Right Right Enter", 2, "0 1 help 1 2"},
        // A key without a character leaves its scan code for the page shown next.
        ScreenCase{"F1 Up", 0, "0 help 0 0"},
        ScreenCase{"F1 Down", 1, "0 help 0 1"},
        ScreenCase{"F1 F1 x", 0, "0 help 0 help 0"},
        // The index page jumps by digit, compared as the raw code.
        ScreenCase{std::string(kToGoto) + "5", 17, "0 goto 17"},
        ScreenCase{std::string(kToGoto) + "0", 53, "0 goto 53"},
        ScreenCase{std::string(kToGoto) + "1", 1, "0 goto 1"},
        ScreenCase{std::string(kToGoto) + "9", 48, "0 goto 48"},
        ScreenCase{std::string(kToGoto) + "x", 0, "0 goto 0"},
        ScreenCase{std::string(kToGoto) + "Esc", 0, "0 goto 0"},
        ScreenCase{std::string(kToGoto) + "Down", 1, "0 goto 0 1"}));

TEST(HelpAndIndex, TheHighlightStaysOnTheItemThatOpenedTheScreen) {
    BookPlatform help;
    // The highlight ends on item 1 after help and on item 6 after the index, the items that opened
    // each screen.
    EXPECT_EQ(help.run("Left Left Enter x").state.menuSelection, 1);
    BookPlatform index;
    EXPECT_EQ(index.run(std::string(kToGoto) + "5").state.menuSelection, 6);
}

TEST(HelpAndIndex, MissingHelpOrGotoEndsWithTheRunTimeErrorReport) {
    for (const char* name : {"help", "goto"}) {
        BookPlatform book;
        book.files.files.erase(name);
        const ViewerRun run = book.run(std::string(name) == "help" ? "F1" : kToGoto);
        ASSERT_TRUE(run.halt.has_value()) << name;
        EXPECT_EQ(run.halt->exitCode, 2);
        EXPECT_EQ(run.halt->consoleText, "Runtime error 002 at 0000:0000.");
    }
}

TEST(HelpAndIndex, TheIndexPageHasADoubleFrameAndNoMenuBar) {
    BookPlatform book;
    book.run(kToGoto);
    const Bitmap& screen = book.graphics.screen();
    // The corners (0,0) and (639,199) lie on the outer frame and (6,3) and (633,196) on the inner
    // one, while (3,100) lies in the unlit gap between them.
    EXPECT_EQ(screen.get(0, 0), 1);
    EXPECT_EQ(screen.get(639, 199), 1);
    EXPECT_EQ(screen.get(6, 3), 1);
    EXPECT_EQ(screen.get(633, 196), 1);
    EXPECT_EQ(screen.get(3, 100), 0);
    EXPECT_EQ(screen.get(162, 189), 0);  // no highlight bar
}

}  // namespace
}  // namespace lantern::testing
