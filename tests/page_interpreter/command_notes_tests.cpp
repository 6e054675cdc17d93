// What the commands and the graphics service tell their notes: each thing a command does
// otherwise than its lines ask, with the argument line it concerns, and nothing for what
// it does as asked. `lantern check` turns these into findings; without notes the same
// scripts draw the same pictures (the other tests of this folder).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter_fixture.h"

namespace lantern::testing {
namespace {

// Every note as one line of text, in the order told.
class RecordedNotes : public CommandNotes {
public:
    explicit RecordedNotes(int firstCoveredRow, Screen screen = Screen::Painted)
        : CommandNotes(firstCoveredRow, screen) {}
    std::vector<std::string> told;

    void lineThicknessRefused(size_t argument, int thickness) override {
        note("thickness refused", argument, thickness);
    }
    void fillPatternIgnored(size_t argument, int pattern) override { note("pattern ignored", argument, pattern); }
    void textSizeIgnored(size_t argument, int size) override { note("size ignored", argument, size); }
    void textBoxWithoutColumn(int16_t x1, int16_t x2) override { note("no column", x1, x2); }
    void lineEndBeforeFirstCharacter() override { told.push_back("line end first"); }
    void lineFeedWithoutCarriageReturn() override { told.push_back("bare line feed"); }
    void textBlockUnended() override { told.push_back("unended"); }
    void textOffScreen(const ScreenRect& box, std::string_view text, TextCut cut) override {
        told.push_back(std::string(cut == TextCut::AtTheEdges ? "cut " : "cells left out ") + placed(box, text));
    }
    void textCovered(const ScreenRect& box, std::string_view text) override {
        told.push_back("covered " + placed(box, text));
    }

private:
    void note(const char* what, int64_t a, int64_t b) {
        told.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    static std::string placed(const ScreenRect& box, std::string_view text) {
        return "\"" + std::string(text) + "\" " + std::to_string(box.left) + "," + std::to_string(box.top) + " " +
               std::to_string(box.right) + "," + std::to_string(box.bottom);
    }
};

struct NotesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> told;
};

// Lines joined by '\n' become a script with CR LF line ends.
std::string crlf(const std::string& lines) {
    std::string bytes;
    for (char c : lines) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return bytes;
}

class CommandNotesTest : public InterpreterTest, public ::testing::WithParamInterface<NotesCase> {};

TEST_P(CommandNotesTest, TellWhatIsNotDoneAsAsked) {
    RecordedNotes notes(187);
    state.notes = &notes;
    test.graphics.setDrawingNotes(&notes);
    runBytes(GetParam().bytes);
    EXPECT_EQ(notes.told, GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandNotesTest,
    ::testing::Values(
        NotesCase{"ThicknessesTakenAndRefused", crlf("linestyle\n3\nlinestyle\n0\nlinestyle\n260\n"), {"thickness refused 0 4"}},
        NotesCase{"PatternsTakenAndIgnored", crlf("changepattern\n11\nchangepattern\n2\n"), {"pattern ignored 0 2"}},
        // Size 1 is the 8x8 font's own: drawn as it asks.
        NotesCase{"SizesOfNoFont", crlf("bigtext\n-\n1\n10\n10\nA\nbigtext\n-\n3\n10\n10\nA\n"), {"size ignored 1 3"}},
        NotesCase{"BoxWithoutColumn", crlf("text\n10\n10\n18\n0\nab~\n"), {"no column 10 18"}},
        NotesCase{"LineEndsBeforeTheFirstCharacterOnly", crlf("text\n10\n10\n100\n0\n\n\nab\ncd~\n"),
                  {"line end first", "line end first"}},
        NotesCase{"BareLineFeedButNotAfterCarriageReturn", crlf("text\n10\n10\n100\n0\na\n") + "\nb" + crlf("~\n"),
                  {"bare line feed"}},
        NotesCase{"TextWithoutItsEnd", crlf("text\n10\n10\n100\n0\nab\n"), {"unended"}},
        NotesCase{"CellOffTheRightAndUnderTheMenuBar", crlf("text\n620\n180\n650\n0\nabcd~\n"),
                  {"covered \"a\" 620,180 627,187", "covered \"b\" 629,180 636,187", "cells left out \"c\" 638,180 645,187",
                   "covered \"d\" 620,189 627,196"}},
        NotesCase{"BigTextCutOrLeftOut", crlf("bigtext\nR\n2\n20\n100\nWide\nbigtext\n-\n1\n636\n10\nAB\n"),
                  {"cut \"Wide\" -30,95 19,113", "cells left out \"AB\" 636,10 651,17"}},
        NotesCase{"EmptyTextLosesNothing", crlf("bigtext\nC\n5\n-50\n-50\n\n"), {}},
        NotesCase{"DoneAsAsked", crlf("linestyle\n1\nchangepattern\n7\nbigtext\nC\n5\n320\n100\nTitle\ntext\n10\n10\n100\n0\nab~\n"),
                  {}}),
    [](const ::testing::TestParamInfo<NotesCase>& info) { return std::string(info.param.name); });

TEST_F(InterpreterTest, NothingIsCoveredWhenNoRowIs) {
    RecordedNotes notes(kScreenHeight);
    state.notes = &notes;
    test.graphics.setDrawingNotes(&notes);
    run("text\n10\n190\n100\n0\nab~\nbigtext\n-\n1\n10\n192\nlow\n");
    EXPECT_TRUE(notes.told.empty()) << notes.told.front();
}

// Notes that want only the notes leave the screen as it is, and are told just what notes
// of a painted screen are.
TEST_F(InterpreterTest, AnUntouchedScreenHearsWhatAPaintedOneHears) {
    const std::string script = crlf(
        "mainrect\nlinestyle\n5\nflood\n10\n10\nfatbit\n1\n1\n1\n\nKB\n0\n0\n99\n99\nKV\n0\n0\n99\n99\n300\n50\n"
        "text\n600\n180\n700\n0\nabcdefg~\nbigtext\nC\n5\n320\n190\nLow\n");
    RecordedNotes painted(187);
    state.notes = &painted;
    test.graphics.setDrawingNotes(&painted);
    runBytes(script);
    EXPECT_GT(litCount(), 1000);

    TestPlatform untouchedPlatform;
    InterpreterState untouchedState;
    RecordedNotes untouched(187, DrawingNotes::Screen::Untouched);
    untouchedState.notes = &untouched;
    untouchedPlatform.graphics.setDrawingNotes(&untouched);
    untouchedPlatform.files.files["1"] = script;
    untouchedState.pageFile.name = "1";
    runPageScript(untouchedPlatform.platform, untouchedState);
    EXPECT_EQ(testing::litCount(untouchedPlatform.graphics.screen(), 0, 0, kScreenWidth - 1, kScreenHeight - 1), 0);
    EXPECT_FALSE(painted.told.empty());
    EXPECT_EQ(untouched.told, painted.told);
}

}  // namespace
}  // namespace lantern::testing
