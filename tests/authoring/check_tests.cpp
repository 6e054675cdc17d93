// lantern check: one small script for each kind of finding, with the place it must name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "authoring/check.h"
#include "authoring/script_checker.h"
#include "frontends/headless/headless_platform.h"
#include "platform/memory_reader.h"

namespace lantern {
namespace {

using ::testing::HasSubstr;

// Lines joined by '\n' become a script with CR LF line ends, as the book's files have.
std::string crlf(const std::string& lines) {
    std::string bytes;
    for (char c : lines) {
        if (c == '\n') bytes += "\r\n";
        else bytes += c;
    }
    return bytes;
}

struct FindingCase {
    const char* name;
    std::string bytes;
    int line;
    int column;
    const char* message;
};

class OneFinding : public ::testing::TestWithParam<FindingCase> {};

TEST_P(OneFinding, IsReportedAtItsPlace) {
    const FindingCase& c = GetParam();
    const std::vector<Finding> findings = checkScript("page", c.bytes, true);
    ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "" : formatFinding(findings.back()));
    EXPECT_EQ(findings[0].file, "page");
    EXPECT_EQ(findings[0].line, c.line) << findings[0].message;
    EXPECT_EQ(findings[0].column, c.column) << findings[0].message;
    EXPECT_THAT(findings[0].message, HasSubstr(c.message));
}

const std::string kHundredCharacters(100, ' ');

INSTANTIATE_TEST_SUITE_P(
    Check, OneFinding,
    ::testing::Values(
        FindingCase{"BareLineFeeds", "mainrect\ndraw\n10\n", 1, 9, "lines 1 to 4 are read as the one line"},
        FindingCase{"LineFeedInText", crlf("text\n10\n10\n300\n50\nab") + "\ncd~\r\n", 6, 3,
                    "line feed without a carriage return in the text"},
        FindingCase{"Byte26BeforeTheEnd", crlf("mainrect\n") + "\x1a" + crlf("draw\n"), 2, 1, "6 bytes after it"},
        FindingCase{"LineCutAt80", crlf("mainrect\n" + kHundredCharacters + "\n"), 2, 81,
                    "100 characters long"},
        FindingCase{"KeywordInOtherCase", crlf("Draw\n10\n20\n30\n40\n\n"), 1, 1, "case-sensitive"},
        FindingCase{"KeywordWithBlank", crlf("mainrect \n"), 1, 1, "blanks around a keyword"},
        FindingCase{"StrayLine", crlf("rectangle\n1\n2\n3\n4\n5\n6\n\nmainrect\n"), 6, 1, "\"5\" is not a command"},
        FindingCase{"TrailingBlankAfterNumber", crlf("line\n10\n20 \n30\n40\n"), 3, 1, "(blank after it)"},
        FindingCase{"NotANumber", crlf("circle\n100\n50\n1.5\n"), 4, 1, "radius of \"circle\" is read as 0"},
        FindingCase{"EmptyArgumentLine", crlf("flood\n\n20\n"), 2, 1, "empty line: x of \"flood\""},
        FindingCase{"SixteenBitsLost", crlf("line\n70000\n20\n30\n40\n"), 2, 1, "it is read as 4464"},
        FindingCase{"CoordinateTurnsNegative", crlf("line\n40000\n20\n30\n40\n"), 2, 1, "read as -25536"},
        FindingCase{"EightBitsLost", crlf("fatbit\n5\n6\n257\n\n"), 4, 1, "8-bit field: it is read as 1"},
        FindingCase{"UnsignedDelay", crlf("delay\n-1\n"), 2, 1, "read as 65535"},
        FindingCase{"DrawListRunsOn", crlf("draw\n10\n20\n30\n40\nmainrect\nline\n1\n2\n3\n\n"), 6, 1,
                    "list of line 1 has no empty line before this command"},
        FindingCase{"FatbitListRunsOn", crlf("fatbit\n1\n2\n1\nKY\n\n"), 5, 1, "\"fatbit\" list of line 1"},
        FindingCase{"GroupEndedByEmptyLine", crlf("draw\n10\n20\n30\n\n"), 5, 1,
                    "empty line in place of y2 ends the \"draw\" list"},
        FindingCase{"FileEndsInsideCommand", crlf("rectangle\n10\n20"), 1, 1, "the file ends before"},
        FindingCase{"TextWithoutTilde", crlf("text\n10\n10\n300\n50\nHello\nmainrect\n"), 1, 1, "has no \"~\""},
        FindingCase{"ArgumentLineRunsAgain", crlf("bigtext\nC\n2\n320\n100\nKB\n1\n2\n3\n4\n"), 6, 1,
                    "also the keyword \"KB\""},
        FindingCase{"ThicknessRefused", crlf("linestyle\n4\n"), 2, 1, "thickness 4 is refused"},
        FindingCase{"PatternIgnored", crlf("changepattern\n5\n"), 2, 1, "fill pattern 5 is not one of"},
        FindingCase{"AlignmentInLowerCase", crlf("bigtext\nc\n2\n320\n100\nHi\n"), 2, 1, "did you mean \"C\""},
        FindingCase{"SizeWithoutTriplex", crlf("bigtext\nC\n3\n320\n100\nHi\n"), 3, 1, "size 3 is none of 2 and 5"},
        FindingCase{"TextBoxWithoutColumns", crlf("text\n10\n10\n18\n50\nHi~\n"), 1, 1, "has no 9-pixel column"},
        // Ten columns from x 600: the fifth character's cell (x 636 ... 643) is off the screen.
        FindingCase{"TextBeyondRightEdge", crlf("text\n600\n10\n690\n50\nabcdefg~\n"), 6, 5, "\"e\" falls outside"},
        FindingCase{"TextUnderMenuBar", crlf("text\n10\n175\n300\n190\nline one\nline two~\n"), 7, 1,
                    "menu bar's rows 187 to 199 (cell at 10, 184)"},
        FindingCase{"BigTextUnderMenuBar", crlf("bigtext\nC\n5\n320\n170\nTitle\n"), 6, 1, "menu bar's rows"},
        FindingCase{"BigTextOffTheLeft", crlf("bigtext\nR\n2\n20\n100\nWide words\n"), 6, 1, "beyond the screen"},
        FindingCase{"BlankRegionFromEarlierPage", crlf("mainrect\nKY\n"), 2, 1, "region that an earlier page left"},
        FindingCase{"TextStartsWithLineEnd", crlf("text\n10\n10\n300\n50\n\nHello~\n"), 6, 1,
                    "depends on the column of the last text drawn"},
        FindingCase{"TextStartsWithLineEndsToldOnce", crlf("text\n10\n10\n300\n50\n\n\n\nHello\n\n~\n"), 6, 1,
                    "the text begins with a line end"}),
    [](const ::testing::TestParamInfo<FindingCase>& info) { return std::string(info.param.name); });

TEST(Check, CleanScriptHasNoFindings) {
    const std::string script = crlf(
        "mainrect\n"
        "\n"
        "draw\n10\n20\n30\n40\n$10\n-5\n+7\n  0\n\n"
        "linestyle\n3\n"
        "rectangle\n5\n5\n100\n90\n"
        "changepattern\n7\n"
        "flood\n50\n50\n"
        "fatbit\n1\n1\n1\n\n"
        "KB\n10\n10\n100\n50\nKY\n"
        "KC\n0\n0\n99\n49\n200\n100\n"
        "text\n10\n100\n300\n180\nHello\nWorld~mainrect\n"
        "text\n10\n150\n300\n180\nSecond block\n~\n"
        "bigtext\nC\n5\n320\n40\nTitle\n"
        "bigtext\nL\n2\n10\n170\nleft\n"
        "bigtext\n-\n1\n10\n10\nplain 8x8 text at its top-left corner\n"
        "delay\n$FFFF\n"
        "ellipse\n320\n100\n0\n360\n50\n20\n");
    const std::vector<Finding> findings = checkScript("page", script, true);
    for (const Finding& finding : findings) ADD_FAILURE() << formatFinding(finding);
}

TEST(Check, HelpAndGotoMayDrawWhereTheMenuBarWouldBe) {
    const std::string script = crlf("text\n10\n175\n300\n190\nline one\nline two~\nbigtext\nC\n5\n320\n170\nT\n");
    EXPECT_TRUE(checkScript("help", script, isShownWithMenuBar("help")).empty());
    EXPECT_EQ(checkScript("7", script, isShownWithMenuBar("7")).size(), 2u);
}

TEST(Check, CarriageReturnsAfterATextBlockCarryItsColumn) {
    // The second block starts with a line end, but this script drew before it: its place is known.
    const std::string script = crlf("text\n10\n10\n300\n50\nab~\ntext\n10\n100\n300\n150\n\ncd~\n");
    EXPECT_TRUE(checkScript("page", script, true).empty());
}

// Places are counted from one line break to the next and only the last few kilobytes are
// kept: lines far longer than that, line breaks on either side of a buffer's end and a
// byte 26 deep in the file are placed where an editor shows them, however the bytes arrive.
TEST(Check, PlacesHoldPastTheKeptBytesAndAcrossReads) {
    struct PlaceCase {
        std::string bytes;
        std::vector<std::pair<int, int>> places;  // line and column of each finding, in order
    };
    const std::string longRun(9000, 'x');
    const std::vector<PlaceCase> cases = {
        // Not a command (2:1); its first bare line feed (2:9001) after the kept bytes.
        {"mainrect\r\n" + longRun + "\ny\r\n", {{2, 1}, {2, 9001}}},
        // A lone carriage return and a CR LF pair end one line each; the 81st character of a
        // line of blanks a buffer long, and of a line whose start left the window long ago.
        {"\r\r\n\r" + std::string(4094, ' ') + "\r\n" + longRun + "\r\n", {{4, 81}, {5, 1}, {5, 81}}},
        // A text body running under the menu bar and off the screen, its bare line feed after
        // thousands of characters, and a byte 26 with bytes after it.
        {"text\r\n10\r\n10\r\n300\r\n5\r\n" + longRun + "\nab~\r\n\x1a" + longRun,
         {{6, 609}, {6, 673}, {6, 9001}, {8, 1}}},
        // A text box without a column is told of its first line after its argument lines'
        // findings are made, and still comes first; a byte 26 is told last, where it is.
        {"text\r\n10\r\nx\r\n15\r\n5\r\nab~\r\nmainrect\x1a ", {{1, 1}, {3, 1}, {7, 9}}},
    };
    const std::vector<std::vector<size_t>> readSizes = {{}, {1, 2, 3, 5, 8, 13, 4095, 1}, {4097, 7}};
    for (const PlaceCase& c : cases) {
        for (const std::vector<size_t>& sizes : readSizes) {
            auto reader = std::make_unique<MemoryReader>(c.bytes);
            reader->setReadSizes(sizes);
            HeadlessPlatform offline;
            const std::vector<Finding> findings = ScriptChecker(offline.platform, "page", std::move(reader), true).run();
            std::vector<std::pair<int, int>> places;
            for (const Finding& finding : findings) places.emplace_back(finding.line, finding.column);
            EXPECT_EQ(places, c.places) << c.bytes.substr(0, 30) << " read in " << sizes.size() << " sizes";
        }
    }
}

// Big text is measured on the caller's platform: what one check leaves set there (a Triplex
// size, a justification) changes nothing for the next.
TEST(Check, OnePlatformServesManyChecks) {
    const std::vector<std::string> scripts = {
        crlf("bigtext\nC\n5\n320\n170\nTitle\n"), crlf("bigtext\nR\n2\n20\n100\nWide words\n"),
        crlf("bigtext\n-\n1\n600\n10\nplain 8x8 text\n"), crlf("bigtext\nL\n3\n10\n195\nsmall\n")};
    HeadlessPlatform shared;
    for (int round = 0; round < 2; ++round) {
        for (const std::string& script : scripts) {
            std::vector<std::string> alone, onShared;
            for (const Finding& finding : checkScript("page", script, true)) alone.push_back(formatFinding(finding));
            for (const Finding& finding : checkScript(shared.platform, "page", script, true))
                onShared.push_back(formatFinding(finding));
            EXPECT_FALSE(alone.empty()) << script;
            EXPECT_EQ(onShared, alone) << script;
        }
    }
}

TEST(Check, FindingIsPrintedTheWayCompilersPrint) {
    EXPECT_EQ(formatFinding({"book/12", 3, 7, "something"}), "book/12:3:7: warning: something");
    std::string printed = "earlier\n";
    appendFinding(printed, {"0", 1, 80, "a"});
    appendFinding(printed, {"0", 2147483647, 1, ""});
    EXPECT_EQ(printed, "earlier\n0:1:80: warning: a\n0:2147483647:1: warning: \n");
}

TEST(Check, OnlyLineFeedsWithoutCarriageReturnAreFixed) {
    EXPECT_EQ(withCarriageReturns("a\nb\r\nc\r\rd\n"), "a\r\nb\r\nc\r\rd\r\n");
    EXPECT_EQ(withCarriageReturns("\n\n"), "\r\n\r\n");
}

}  // namespace
}  // namespace lantern
