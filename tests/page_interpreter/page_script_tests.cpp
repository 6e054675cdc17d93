// runPageScript: the dispatch pass with its fall-through, the lists of "draw" and
// "fatbit", the drawing commands, the settings a script leaves behind, and failures.

#include <gtest/gtest.h>

#include <string>

#include "interpreter_fixture.h"
#include "platform/halt.h"
#include "support/expect_halt.h"

namespace lantern::testing {
namespace {

// Tests run through the InterpreterTest fixture. Reference is a second, separate platform whose
// graphics the test draws by hand, so a script's whole screen can be compared bitmap for bitmap
// with the expected drawing.
class PageScriptTest : public InterpreterTest {
protected:
    // A fresh screen drawn by hand, to compare with what a script drew.
    struct Reference {
        TestPlatform platform;
        // This reference is declared after platform, so it binds to a member that is already
        // constructed.
        Graphics& graphics = platform.graphics;
    };
};

// The thick line and hatch fill set beforehand must not survive the run. An empty script reads
// nothing, yet the service settings are still back at normal width, solid pattern and colour 1,
// and the page file is closed.
TEST_F(PageScriptTest, EmptyScriptDrawsNothingAndLeavesStylesReset) {
    test.graphics.setLineStyle(0, 0, kThickWidth);
    test.graphics.setFillStyle(int(FillPattern::Hatch), 1);
    run("");
    EXPECT_EQ(litCount(), 0);
    EXPECT_FALSE(state.pageFile.isOpen());
    EXPECT_EQ(test.graphics.settings().lineThickness, kNormWidth);
    EXPECT_EQ(test.graphics.settings().fillPattern, int(FillPattern::Solid));
    EXPECT_EQ(test.graphics.settings().fillColour, 1);
}

// "Draw", "draw " and " line" match no keyword, so they are skipped. Their number lines are then
// read as command lines too, and they match nothing either, so no pixel is lit.
TEST_F(PageScriptTest, OnlyExactKeywordsAreCommands) {
    run("Draw\n10\n20\n30\n20\n\ndraw \n10\n20\n30\n20\n\n line\n1\n1\n1\n9\n");
    EXPECT_EQ(litCount(), 0);
}

// Each script draws only horizontal or vertical lines, so its pixels are exact.
struct ListCase {
    const char* what;
    std::string script;
    // This is the count over the whole screen, so it catches stray pixels that litRuns would miss.
    int expectedLit;
    std::vector<std::array<int, 4>> litRuns;  // x1, y1, x2, y2 that must be wholly lit
};

TEST_F(PageScriptTest, DrawListEndings) {
    // Trace of the second case: the group 10, 20, 10 and an empty line gives the vertical line
    // (10,20)-(10,0), 21 pixels. The empty fourth line ends the list, so "line" runs as a command
    // and adds (0,50)-(4,50), 5 pixels, for 26 in all.
    const ListCase cases[] = {
        {"one group, then the empty line", "draw\n10\n20\n30\n20\n\n", 21, {{10, 20, 30, 20}}},
        {"empty last line of a group is 0 and ends the list", "draw\n10\n20\n10\n\nline\n0\n50\n4\n50\n", 21 + 5,
         {{10, 0, 10, 20}, {0, 50, 4, 50}}},
        {"keyword inside the list is the number 0", "draw\n10\n20\n30\n20\nline\n5\n9\n5\n\n", 21 + 10,
         {{10, 20, 30, 20}, {0, 5, 9, 5}}},
        {"a line of blanks is 0, not the end", "draw\n10\n20\n30\n20\n   \n40\n5\n40\n\n", 21 + 6,
         {{10, 20, 30, 20}, {0, 40, 5, 40}}},
        {"empty line inside a group is 0", "draw\n7\n\n7\n9\n\n", 10, {{7, 0, 7, 9}}},
        {"unterminated list at the end of the file", "draw\n10\n20\n10", 21, {{10, 0, 10, 20}}},
        {"two groups", "draw\n0\n0\n3\n0\n0\n2\n0\n9\n\n", 4 + 8, {{0, 0, 3, 0}, {0, 2, 0, 9}}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's screen and state carry over between cases, and each run overwrites page
        // "1", so the screen is cleared for every case.
        test.graphics.clearDevice();
        run(c.script);
        EXPECT_EQ(litCount(), c.expectedLit);
        for (const auto& r : c.litRuns) EXPECT_TRUE(allAre(r[0], r[1], r[2], r[3], true));
    }
}

TEST_F(PageScriptTest, FatbitListSetsPixelsWithTheLowByteOfTheColour) {
    // Colour 257 keeps its low byte, 1, and lights (5,6). The last colour given, 2, stays in
    // state.
    run("fatbit\n5\n6\n257\n7\n8\n2\n\n");
    EXPECT_TRUE(lit(5, 6));
    EXPECT_FALSE(lit(7, 8));  // colour 2 is unlit
    EXPECT_EQ(litCount(), 1);
    EXPECT_EQ(state.drawing.pixelColour, 2);

    // The screen is not cleared here, so this count of 0 shows that colour 0 unsets the pixel the
    // first run lit.
    run("fatbit\n5\n6\n0\n\n");
    EXPECT_EQ(litCount(), 0);
}

TEST_F(PageScriptTest, RectangleWhoseLastLineIsMainrectAlsoDrawsTheFrame) {
    // "mainrect" is read as the rectangle's fourth argument, which is 0. Dispatch then also runs
    // it as a command.
    run("rectangle\n100\n50\n200\nmainrect\n");
    // The rectangle (100, 50)-(200, 0) and the frame of the screen.
    EXPECT_TRUE(allAre(100, 0, 100, 50, true));
    EXPECT_TRUE(allAre(200, 0, 200, 50, true));
    EXPECT_TRUE(allAre(100, 50, 200, 50, true));
    EXPECT_TRUE(allAre(0, 199, 639, 199, true));
    EXPECT_TRUE(allAre(639, 0, 639, 199, true));
    // The frame is 2*640 + 2*198. Each vertical side x=100 and x=200 spans y 0..50, 51 pixels,
    // less the one on the frame, leaving 50. The bottom side spans 101 pixels, less the two
    // corners already counted, leaving 99.
    EXPECT_EQ(litCount(), 2 * 640 + 2 * 198 + 50 * 2 + 99);  // the top side lies on the frame
}

TEST_F(PageScriptTest, BigtextWhoseTextIsKBThenSetsTheRegion) {
    // The text line "KB" is drawn, and is then taken as the KB command with the next four lines.
    // KY then blanks 10..30 by 20..40, which lies clear of the text's 8x8 cells at 0..15, 0..7.
    run("bigtext\nX\n1\n0\n0\nKB\n10\n20\n30\n40\nKY\n");
    EXPECT_EQ(state.drawing.regionX1, 10);
    EXPECT_EQ(state.drawing.regionY1, 20);
    EXPECT_EQ(state.drawing.regionX2, 30);
    EXPECT_EQ(state.drawing.regionY2, 40);
    EXPECT_GT(litCount(0, 0, 15, 7), 0);  // the text "KB" itself
}

TEST_F(PageScriptTest, MissingArgumentLinesAreZero) {
    // The two missing lines read as 0. That gives the rectangle (10,5)-(0,0): sides of 11 pixels
    // across and 4 more on each upright.
    run("rectangle\n10\n5");
    // Rectangle (10, 5)-(0, 0).
    EXPECT_TRUE(allAre(0, 0, 10, 0, true));
    EXPECT_TRUE(allAre(0, 5, 10, 5, true));
    EXPECT_EQ(litCount(), 2 * 11 + 2 * 4);
}

TEST_F(PageScriptTest, LineStyleKeepsTheLowByteAndTheServiceRefusesAboveThree) {
    // 259's low byte is 3, the thick style, whose lines cover y-1..y+1. State keeps the 4, but the
    // service refuses it, so the second line is still thick.
    run("linestyle\n259\nline\n10\n20\n30\n20\nlinestyle\n4\nline\n10\n40\n30\n40\n");
    EXPECT_EQ(state.drawing.lineThickness, 4);
    EXPECT_TRUE(allAre(10, 19, 30, 21, true));  // thick
    EXPECT_TRUE(allAre(10, 39, 30, 41, true));  // still thick after the refused 4
    EXPECT_EQ(test.graphics.settings().lineThickness, kNormWidth);  // reset at the end
}

// State keeps the last number given, and the service keeps the last pattern it accepted. The flood
// shows which pattern was in force.
TEST_F(PageScriptTest, ChangePatternServesFloodAndRefusesOtherNumbers) {
    const std::string box = "rectangle\n0\n0\n63\n31\n";
    struct Case {
        const char* numbers;
        FillPattern expected;
    };
    const Case cases[] = {
        {"7\n", FillPattern::Hatch},
        {"7\n5\n", FillPattern::Hatch},  // 5 keeps the pattern in force
        {"7\n263\n", FillPattern::Hatch},
        {"9\n263\n", FillPattern::Interleave},  // 263's low byte is 7, but 263 is no pattern
        {"11\n", FillPattern::CloseDot},
        {"11\n1\n", FillPattern::Solid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbers);
        test.graphics.clearDevice();
        std::string script = box;
        std::string numbers = c.numbers;
        // This splits the numbers at each '\n' and keeps the line end with each piece, giving one
        // changepattern command per number.
        for (size_t start = 0, end; (end = numbers.find('\n', start)) != std::string::npos; start = end + 1)
            script += "changepattern\n" + numbers.substr(start, end - start + 1);
        run(script + "flood\n20\n9\n");
        EXPECT_EQ(state.drawing.fillPattern, uint8_t(c.expected));

        Reference reference;
        reference.graphics.rectangle(0, 0, 63, 31);
        reference.graphics.setFillStyle(int(c.expected), 1);
        reference.graphics.floodFill(20, 9, 1);
        EXPECT_EQ(screen(), reference.graphics.screen());
    }
    // A new script starts with the solid pattern again.
    run("");
    EXPECT_EQ(state.drawing.fillPattern, 1);
}

// -1 becomes 65535 as an unsigned 16-bit count of milliseconds, so the speaker clock moves
// 65535000 µs. The clock is not reset between runs, so the second run, 0 and the invalid "abc",
// must add nothing.
TEST_F(PageScriptTest, DelayIsUnsignedSixteenBits) {
    run("delay\n-1\n");
    EXPECT_EQ(test.speaker.now_us(), 65535u * 1000u);
    run("delay\n0\ndelay\nabc\n");
    EXPECT_EQ(test.speaker.now_us(), 65535u * 1000u);
}

TEST_F(PageScriptTest, CircleAndEllipseDrawWhatTheServiceDraws) {
    run("circle\n320\n100\n50\nellipse\n100\n100\n0\n90\n40\n20\n");
    // The state keeps the last values the commands were given.
    EXPECT_EQ(state.drawing.pointX2, 320);
    EXPECT_EQ(state.drawing.circleRadius, 50);
    EXPECT_EQ(state.drawing.ellipseEndAngle, 90);
    Reference reference;
    reference.graphics.circle(320, 100, 50);
    reference.graphics.ellipse(100, 100, 0, 90, 40, 20);
    EXPECT_EQ(screen(), reference.graphics.screen());
}

TEST_F(PageScriptTest, BigtextAlignmentsSizesAndWhatItLeaves) {
    struct Case {
        const char* alignment;
        const char* size;
        int horizontal, vertical;  // justification the text is drawn with
        int font, charSize;        // style the text is drawn with
    };
    // "C", "L" and "R" draw with font 1 at the given size. Any other alignment, lowercase
    // included, draws left/top in the default font at size 0, whatever the size line says.
    const Case cases[] = {
        {"C", "2", 1, 1, 1, 2}, {"L", "5", 0, 1, 1, 5}, {"R", "2", 2, 1, 1, 2},
        {"c", "3", 0, 2, 0, 0}, {"X", "1", 0, 2, 0, 0}, {"", "", 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alignment) + "/" + c.size);
        test.graphics.clearDevice();
        run(std::string("bigtext\n") + c.alignment + "\n" + c.size + "\n320\n100\nHello, world\n");

        Reference reference;
        // The reference starts from the style the earlier run of this loop left behind.
        reference.graphics.setTextStyle(0, 0, 0);  // as an earlier bigtext left it
        reference.graphics.setTextJustify(c.horizontal, c.vertical);
        reference.graphics.setTextStyle(c.font, 0, c.charSize);
        reference.graphics.outTextXY(320, 100, "Hello, world");
        EXPECT_EQ(screen(), reference.graphics.screen());
        EXPECT_GT(litCount(), 0);

        // Whatever it drew with, bigtext leaves the justification and text style back at left,
        // top, default font and size 0.
        const GraphicsSettings& after = test.graphics.settings();
        EXPECT_EQ(after.horizontal, HorizontalJustify::Left);
        EXPECT_EQ(after.vertical, VerticalJustify::Top);
        EXPECT_EQ(after.font, TextFont::Default);
        EXPECT_EQ(after.charSize, 0);
    }
}

TEST_F(PageScriptTest, BigtextDrawsTheFirstEightyCharactersBlanksIncluded) {
    // The text starts with a blank and is 100 characters long. Only the first 80 reach the line
    // buffer, and the leading blank among them.
    std::string text = " ";
    while (text.size() < 100) text += char('A' + text.size() % 26);
    run("bigtext\nX\n1\n0\n0\n" + text + "\n");
    EXPECT_EQ(state.scriptLine, text.substr(0, 80));
    Reference reference;
    reference.graphics.outTextXY(0, 0, text.substr(0, 80));
    EXPECT_EQ(screen(), reference.graphics.screen());
}

TEST_F(PageScriptTest, FloodLeavesTheDrawingColourAtTheFillColour) {
    test.graphics.setColor(0);
    // The flood point lies off the screen, yet the drawing colour still ends at 1 instead of the 0
    // set above.
    run("flood\n700\n5\n");
    EXPECT_EQ(test.graphics.settings().colour, 1);
}

TEST_F(PageScriptTest, ByteTwentySixAndLineFeedScripts) {
    // Byte 26 ends the file, so the second line is never read. Only the 10 pixels of (0,0)-(9,0)
    // are lit.
    runBytes("line\r\n0\r\n0\r\n9\r\n0\r\n\x1Aline\r\n0\r\n5\r\n9\r\n5\r\n");
    EXPECT_EQ(litCount(), 10);
    EXPECT_TRUE(allAre(0, 0, 9, 0, true));

    test.graphics.clearDevice();
    // With line feeds alone the whole script is one line. That line is no keyword, so even
    // mainrect does not run.
    runBytes("line\n0\n0\n9\n0\nmainrect\n");
    EXPECT_EQ(litCount(), 0);
}

TEST_F(PageScriptTest, MissingScriptHaltsWithErrorTwoAndDrawsNothing) {
    test.graphics.setFillStyle(int(FillPattern::Hatch), 1);
    state.pageFile.name = "7";
    EXPECT_EQ(expectHalt([&] { runPageScript(test.platform, state); }, 2), "Runtime error 002 at 0000:0000.");
    EXPECT_EQ(litCount(), 0);
    EXPECT_EQ(test.console.textScreen().rowText(1), "Runtime error 002 at 0000:0000.");
}

TEST_F(PageScriptTest, OpenAndReadErrorsHaltWithTheirNumbers) {
    // Both errors use the name "x". Each pass overwrites the error for that name, and each halts
    // with its own number and report.
    for (int error : {pc_error::kAccessDenied, pc_error::kTooManyOpenFiles}) {
        test.files.openErrors["x"] = error;
        state.pageFile.name = "x";
        EXPECT_EQ(expectHalt([&] { runPageScript(test.platform, state); }, error), runtimeErrorReport(error));
    }
    test.addScript("y", "mainrect\n");
    test.files.readError = pc_error::kDiskReadError;
    state.pageFile.name = "y";
    // The read fails before mainrect can run. The halt still leaves the page file closed and the
    // screen blank.
    expectHalt([&] { runPageScript(test.platform, state); }, pc_error::kDiskReadError);
    EXPECT_FALSE(state.pageFile.isOpen());
    EXPECT_EQ(litCount(), 0);
}

}  // namespace
}  // namespace lantern::testing
