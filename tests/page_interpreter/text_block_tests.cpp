// Text blocks: the 9-pixel cell grid, the carriage-return rule with lastColumn carried
// across blocks and pages, the "~" that ends a block, and boxes with no columns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter_fixture.h"
#include "page_interpreter/command_table.h"
#include "page_interpreter/text_block.h"

namespace lantern::testing {
namespace {

// One expected character: the 1-based column and row of its 9-pixel cell inside the box, and the
// character drawn there.
struct Cell {
    int column, row;
    char ch;
};

// Builds "text" command scripts for the interpreter fixture. It also paints the screen those
// scripts should produce, on a separate reference platform, so the two bitmaps can be compared
// whole.
class TextBlockTest : public InterpreterTest {
protected:
    // The bytes of a script of one block in a box with its top-left corner at (10, 30) and
    // this many columns: the body follows as it stands, line ends and all.
    static std::string block(int columns, const std::string& body) { return boxOfWidth(columns * 9, body); }
    // The header lines are the keyword, x1 = 10, y1 = 30, x2 = 10 + width and a fourth number 0.
    // The column count follows from the width: block(10, ...) gives width 90 and 10 columns, and
    // the one-column test expects widths 9 and 17 both to give one column.
    static std::string boxOfWidth(int width, const std::string& body) {
        return "text\r\n10\r\n30\r\n" + std::to_string(10 + width) + "\r\n0\r\n" + body;
    }
    // The screen with the cells drawn by hand into a box at (10, 30).
    static Bitmap expectedCells(const std::vector<Cell>& cells) {
        // A fresh platform, so drawing the expectation leaves the fixture's screen and drawing
        // state untouched.
        TestPlatform reference;
        // Solid fill in colour 0 blanks each cell before its glyph, matching what the interpreter
        // does to a lit background.
        reference.graphics.setFillStyle(int(FillPattern::Solid), 0);
        for (const Cell& c : cells) {
            // Column c, row r has its corner at (10 + 9(c - 1), 30 + 9(r - 1)). For example,
            // column 10, row 1 lands at (91, 30), the same as the placeTextCell case for n = 10.
            const int16_t x = int16_t(10 + 9 * (c.column - 1)), y = int16_t(30 + 9 * (c.row - 1));
            // The bar spans x..x+7, eight pixels, so the ninth column and line of each cell are
            // left as they were.
            reference.graphics.bar(x, y, int16_t(x + 7), int16_t(y + 7));
            reference.graphics.outTextXY(x, y, std::string(1, c.ch));
        }
        return reference.graphics.screen();
    }
};

TEST_F(TextBlockTest, CellsAndTheCarriageReturnRule) {
    struct Case {
        const char* what;
        std::string body;
        std::vector<Cell> cells;
    };
    // In the second-CR case, E leaves the last column at 5. The first CR starts row 2, and X then
    // sits in column 11 - 5 = 6 of that row. In the control-code case, 0x7F is still drawn, in
    // column 3.
    const Case cases[] = {
        {"eleventh character starts row 2", "ABCDEFGHIJK~",
         {{1, 1, 'A'}, {2, 1, 'B'}, {3, 1, 'C'}, {4, 1, 'D'}, {5, 1, 'E'}, {6, 1, 'F'}, {7, 1, 'G'},
          {8, 1, 'H'}, {9, 1, 'I'}, {10, 1, 'J'}, {1, 2, 'K'}}},
        {"CR LF starts the next row, the LF is dropped", "Hello\r\nWorld~",
         {{1, 1, 'H'}, {2, 1, 'e'}, {3, 1, 'l'}, {4, 1, 'l'}, {5, 1, 'o'},
          {1, 2, 'W'}, {2, 2, 'o'}, {3, 2, 'r'}, {4, 2, 'l'}, {5, 2, 'd'}}},
        {"a second CR lands in column 11 - c of the row begun", "ABCDE\r\r\nX~",
         {{1, 1, 'A'}, {2, 1, 'B'}, {3, 1, 'C'}, {4, 1, 'D'}, {5, 1, 'E'}, {6, 2, 'X'}}},
        {"tab, line feed and other control codes take no cell", "A\tB\n\x01\x1B\x7F~", {{1, 1, 'A'}, {2, 1, 'B'}, {3, 1, '\x7F'}}},
        {"blanks and codes of 128 or more take cells", "A \x80\xFF~",
         {{1, 1, 'A'}, {2, 1, ' '}, {3, 1, '\x80'}, {4, 1, '\xFF'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test.graphics.clearDevice();
        // The last column carries over from block to block, so without this reset each case would
        // start from where the previous case ended.
        state.drawing.lastColumn = 0;
        runBytes(block(10, c.body));
        EXPECT_EQ(screen(), expectedCells(c.cells));
    }
}

// Box widths 9 and 17 both give one column (17 / 9 truncates to 1), so every character wraps to a
// new row.
TEST_F(TextBlockTest, OneColumnBoxPutsEveryCharacterInANewRow) {
    for (int width : {9, 17}) {
        test.graphics.clearDevice();
        runBytes(boxOfWidth(width, "ABC~"));
        EXPECT_EQ(screen(), expectedCells({{1, 1, 'A'}, {1, 2, 'B'}, {1, 3, 'C'}})) << width;
    }
}

TEST_F(TextBlockTest, ACarriageReturnFirstUsesTheLastColumnOfAnEarlierPage) {
    // Twenty characters leave lastColumn at 20. The second, separate run then begins with a CR,
    // which continues from column 21 rather than from column 1.
    runBytes(block(40, std::string(20, 'x') + "~"), "1");
    EXPECT_EQ(state.drawing.lastColumn, 20);
    test.graphics.clearDevice();
    runBytes(block(40, "\rY~"), "2");
    EXPECT_EQ(screen(), expectedCells({{21, 1, 'Y'}}));
}

TEST_F(TextBlockTest, AWiderEarlierBoxDrivesTheCounterBelowOne) {
    // Fifty characters in a 60-column box leave lastColumn at 50, which is larger than the 30
    // columns of the next box.
    runBytes(block(60, std::string(50, 'x') + "~"));
    test.graphics.clearDevice();
    runBytes(block(30, "\rZ~"));
    // The counter went to 1 + 30 - 50 = -19: column 237 (the low byte of -19), row 1.
    EXPECT_EQ(state.drawing.lastColumn, 237);
    EXPECT_EQ(state.drawing.textRow, 1);
    EXPECT_EQ(state.drawing.cellX, 237 * 9 + 10 - 9);
    // Z was placed at counter value -19, and the counter then advanced by one.
    EXPECT_EQ(state.drawing.cellCounter, -18);
    // cellX = 10 + 9 × 236 = 2134, which is far beyond x = 639, so nothing is lit.
    EXPECT_EQ(litCount(), 0);  // far beyond the right edge
}

TEST_F(TextBlockTest, PlaceTextCellArithmetic) {
    struct Case {
        int16_t n;
        uint8_t columns;
        uint8_t lastColumn, textRow;
        int16_t cellX, cellY;  // for a box at (10, 30)
    };
    // In the -10 case the remainder is 0, which selects column 10, and (-11) / 10 truncates to -1,
    // giving row 0 and cellY 21. In the -32768 case the remainder is -1, stored as the byte 255,
    // and the row is 32767 / 7 + 1 = 4682, stored as its low byte 74. That gives cellX 10 + 9 ×
    // 254 = 2296 and cellY 30 + 9 × 73 = 687.
    const Case cases[] = {
        {1, 10, 1, 1, 10, 30},
        {10, 10, 10, 1, 91, 30},
        {11, 10, 1, 2, 10, 39},
        {0, 10, 10, 1, 91, 30},     // remainder 0: the last column; (0 - 1) div 10 truncates to 0
        {-10, 10, 10, 0, 91, 21},
        {-19, 30, 237, 1, 2134, 30},
        {32767, 255, 127, 129, 1144, 1182},
        {-32768, 7, 255, 74, 2296, 687},  // n - 1 wraps to 32767 in 16 bits
    };
    for (const Case& c : cases) {
        // A fresh state, so only the box corner and the column count set here feed the arithmetic.
        DrawingState d;
        d.textBoxX1 = 10;
        d.textBoxY1 = 30;
        d.textColumns = c.columns;
        placeTextCell(d, c.n);
        EXPECT_EQ(d.lastColumn, c.lastColumn) << c.n;
        EXPECT_EQ(d.textRow, c.textRow) << c.n;
        EXPECT_EQ(d.cellX, c.cellX) << c.n;
        EXPECT_EQ(d.cellY, c.cellY) << c.n;
    }
}

TEST_F(TextBlockTest, CellsBlankTheirEightByEightAndLeaveTheNinthLineAlone) {
    // The whole screen is lit first, so the blanked cells show up as unlit pixels.
    test.graphics.bar(0, 0, 639, 199);
    // Two blanks give cells at x 10..17 and 19..26, both on rows 30..37.
    runBytes(block(10, "  ~"));
    EXPECT_TRUE(allAre(10, 30, 26, 37, false) == false);  // x 18 between the cells stays lit
    EXPECT_TRUE(allAre(10, 30, 17, 37, false));
    EXPECT_TRUE(allAre(19, 30, 26, 37, false));
    EXPECT_TRUE(allAre(18, 30, 18, 38, true));
    EXPECT_TRUE(allAre(10, 38, 26, 38, true));
}

TEST_F(TextBlockTest, TheRestOfTheTildeLineIsTheNextCommandLine) {
    // The text after the tilde on its line is read as a command. Here it is "mainrect", and the
    // test sees its effect as the lit bottom row 199.
    runBytes(block(10, "AB~mainrect\r\nline\r\n0\r\n100\r\n9\r\n100\r\n"));
    EXPECT_TRUE(allAre(0, 199, 639, 199, true));
    EXPECT_TRUE(allAre(0, 100, 9, 100, true));

    test.graphics.clearDevice();
    // With nothing after the tilde, row 199 stays dark, but the line command on the following
    // lines still draws.
    runBytes(block(10, "AB~\r\nline\r\n0\r\n100\r\n9\r\n100\r\n"));
    EXPECT_FALSE(lit(0, 199));
    EXPECT_TRUE(allAre(0, 100, 9, 100, true));
}

TEST_F(TextBlockTest, TheFillStyleAfterTheBlock) {
    struct Case {
        std::string body;
        uint8_t fillColour;
    };
    // With the tilde the block ends in fill colour 0. Without it, the file simply ends and the
    // colour is 1. The pattern is solid in both cases.
    for (const Case& c : {Case{"AB~", 0}, Case{"AB", 1}}) {
        test.files.files["t"] = block(10, c.body);
        state.pageFile.name = "t";
        openPageFile(test.platform, state.pageFile);
        // The keyword line has to be in scriptLine before runScriptCommand is called, because the
        // command is run directly here rather than through runBytes.
        readScriptLine(test.platform, state.pageFile, state.scriptLine);
        runScriptCommand(test.platform, state, *findCommand("text"));
        EXPECT_EQ(test.graphics.settings().fillPattern, int(FillPattern::Solid));
        EXPECT_EQ(test.graphics.settings().fillColour, c.fillColour) << c.body;
        EXPECT_EQ(state.scriptLine, "0");  // the fourth number line, kept for the later tests
        closePageFile(state.pageFile);
    }
}

TEST_F(TextBlockTest, BoxesWithoutColumnsDrawNothingButReadToTheTilde) {
    // Widths -8 and 0, width 8 (8 / 9 truncates to 0), and widths 2304 and 2312 (both 256 by that
    // division) are all expected to leave textColumns at 0.
    for (int width : {-8, 0, 8, 256 * 9, 256 * 9 + 8}) {
        SCOPED_TRACE(width);
        test.graphics.clearDevice();
        // Preset so the test can show that a column-less box leaves the carried column untouched.
        state.drawing.lastColumn = 3;
        runBytes(boxOfWidth(width, "Some text\r\nmore\r\n~mainrect\r\n"));
        EXPECT_EQ(state.drawing.textColumns, 0);
        EXPECT_EQ(state.drawing.lastColumn, 3);
        // Each of rows 1..198 holds exactly two lit pixels, the frame's left and right sides from
        // the "mainrect" after the tilde, so no text was drawn.
        EXPECT_EQ(litCount(0, 1, 639, 198), 2 * 198);  // only the frame
    }
}

TEST_F(TextBlockTest, TextWhoseFourthLineIsAKeywordRunsItAfterTheBlock) {
    test.graphics.bar(0, 0, 639, 199);
    // This script uses bare LF line ends. Its fourth "text" line, "KY", is a keyword rather than a
    // number.
    run("KB\n300\n100\n309\n109\ntext\n10\n30\n100\nKY\nA~");
    EXPECT_TRUE(allAre(300, 100, 309, 109, false));
    EXPECT_TRUE(allAre(10, 30, 17, 37, false) == false);  // the A was drawn
}

}  // namespace
}  // namespace lantern::testing
