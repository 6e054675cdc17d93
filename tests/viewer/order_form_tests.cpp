/*
 * Tests for the order form that page 53 opens: each test types the keys that reach ORDER, then its
 * answers, runs the viewer and checks the printed lines, the console's retry texts, any halt and
 * the state left behind. LineLog wraps the book's console and passes every call through, while
 * keeping each line given to writeLine so that retries can be counted. OrderRun builds a Platform
 * from the book's own parts but with the LineLog as its console. Its optional prepare step runs
 * before any key is typed, so printer failures are in place before printing starts. The last test
 * checks the fixed column widths of the form data itself, without running the viewer.
 */
#include "viewer/order_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "viewer/order_form_data.h"
#include "viewer_test_support.h"

namespace lantern::testing {
namespace {

// GOTO "0" jumps to page 53, then Right puts the highlight on ORDER.
constexpr std::string_view kToOrderForm = "Right Right Right Enter 0 Right Enter ";
// Lines are compared whole, so a retry is counted only when exactly this text is written as one
// line.
constexpr std::string_view kPrinterRetry = "The key you pressed was not <Y> or <N>, please try again";
constexpr std::string_view kDiskRetry = "The key you pressed was not <5> or <3>, please try again";

// Counts the lines written to the console, to see each retry text.
struct LineLog : Console {
    // Keeps a reference to the wrapped console, which must outlive this object.
    explicit LineLog(Console& inner) : inner(inner) {}
    Console& inner;
    std::vector<std::string> lines;
    uint8_t readKey() override { return inner.readKey(); }
    void clrScr() override { inner.clrScr(); }
    void gotoXY(int column, int row) override { inner.gotoXY(column, row); }
    void write(std::string_view text) override { inner.write(text); }
    // Only writeLine is recorded; text sent through write never shows up in count.
    void writeLine(std::string_view text) override {
        lines.emplace_back(text);
        inner.writeLine(text);
    }
    std::string readLine(size_t maxLength) override { return inner.readLine(maxLength); }
    // Returns 0 for a line that was never written.
    int count(std::string_view line) const { return int(std::count(lines.begin(), lines.end(), line)); }
};

struct OrderRun {
    BookPlatform book;
    // The book is declared first so that book.console exists when the log is built around it;
    // members are initialised in declaration order.
    LineLog log{book.console};
    // The viewer gets every part of the book except the console, which is replaced by the log, so
    // assertions on book.printer, book.files and the rest see what the viewer did to them.
    Platform platform{book.graphics, log, book.speaker, book.printer, book.files, book.random};
    ViewerRun result;

    // The prepare step runs before the keys are typed and before runViewer, so failure settings
    // are already in place at the first printed line.
    explicit OrderRun(std::string_view keys, const std::function<void(BookPlatform&)>& prepare = {}) {
        if (prepare) prepare(book);
        // kToOrderForm ends with a blank, which separates it from the test's own keys.
        book.typeKeys(std::string(kToOrderForm) + std::string(keys));
        result = runViewer(platform);
    }
};

// The whole form for the fullest answers; the shorter forms leave out lines 11 to 13.
const std::vector<std::string> kFullForm = {
    "                           Order form",
    "                         QUILLMORE WORKS",
    "                          P.O. Box 4417",
    "                       Alderbend, OR 97399",
    "                           503-555-0142",
    "",
    "  Ship to:",
    "  Jo Smith",
    "  12 Elm Street",
    "  Flat 3",
    "  Westfield",
    "  Kent",
    "  phone: 555 0199",
    "",
    "  Disk size required: 5.25\"",
    "",
    "  Qty.   Product                          price each  subtotal",
    "  =====  ===============================  ==========  ========",
    "",
    "  _____  _Registration: LANTERN GUIDE___  ___$9.95__  ________",
    "          (free with any purchase below)",
    "",
    "  _____  _Starlight Typing Tutor________  ___$9.95__  ________",
    "",
    "  _____  _Ledger Keeper Home Accounts___  ___$9.95__  ________",
    "",
    "  _____  _Orchard Garden Planner________  ___$9.95__  ________",
    "",
    "  _____  _Wordsmith Letter Writer_______  ___$9.95__  ________",
    "",
    "  _____  _Pocket Astronomy Charts_______  ___$9.95__  ________",
    "",
    "  _____  _Kitchen Recipe Filer__________  ___$9.95__  ________",
    "",
    "  _____  _Graph Paper Drawing Kit_______  ___$9.95__  ________",
    "",
    "                                                total:________",
    "",
    "  There is no charge for postage, handling or tax!",
    "",
    "  Send  check, money order or cash  to QUILLMORE  WORKS, P.O.",
    "  Box 4417 Alderbend, OR 97399, and you'll have your programs",
    "  within 9 days!",
    "",
};

TEST(OrderForm, PrintsTheFullFormLineByLine) {
    // The answers go in order: the printer question, six lines of the address, then 5 for the disk
    // size.
    OrderRun run("y \"Jo Smith\" Enter \"12 Elm Street\" Enter \"Flat 3\" Enter \"Westfield\" Enter \"Kent\" Enter "
                 "\"555 0199\" Enter 5");
    EXPECT_FALSE(run.result.halt.has_value());
    EXPECT_EQ(run.book.printer.lines, kFullForm);
    // formEnds holds the number of lines printed at each end-of-form call, so one entry equal to
    // the form's length means a single call after the last line.
    EXPECT_EQ(run.book.printer.formEnds, std::vector<size_t>{kFullForm.size()});  // told once, at the end
    // After printing, the viewer is back on page 53 with ORDER (item 7) highlighted, in graphics
    // mode.
    EXPECT_EQ(run.result.state.currentPage, 53);
    EXPECT_EQ(run.result.state.menuSelection, 7);
    EXPECT_TRUE(run.book.graphics.inGraphicsMode());
}

TEST(OrderForm, EmptyOptionalLinesAreLeftOutAndDiskSize3PrintsItsOwnLine) {
    // All six answers are empty; 4 and 6 are refused at the disk question and 3 is accepted, which
    // gives the two retries.
    OrderRun run("Y Enter Enter Enter Enter Enter Enter 4 6 3");
    std::vector<std::string> expected = kFullForm;
    // Empty optional answers drop the town, county and phone lines (indexes 10 to 12), so 44 lines
    // become 41.
    expected.erase(expected.begin() + 10, expected.begin() + 13);
    // The name and the two street lines are printed even when empty, as their two-blank indent.
    expected[7] = expected[8] = expected[9] = "  ";
    // With three lines removed, the disk size line moves from index 14 to index 11.
    expected[11] = "  Disk size required: 3.5\"";
    EXPECT_EQ(run.book.printer.lines, expected);
    EXPECT_EQ(run.book.printer.lines.size(), 41u);
    EXPECT_EQ(run.log.count(kDiskRetry), 2);
}

TEST(OrderForm, AnswersAreTakenAsTypedAndCutAt80) {
    const std::string longName(100, 'n');
    // The fourth answer is three blanks, the fifth is empty and the sixth is two blanks. Blanks
    // count as an answer, so only the empty fifth line is left out, which gives 43 lines.
    OrderRun run("y \"" + longName + "\" Enter \"a\" Enter \"b\" Enter \"   \" Enter Enter \"  \" Enter 5");
    const auto& lines = run.book.printer.lines;
    ASSERT_EQ(lines.size(), 43u);
    // The 100-character name is cut to 80 characters after the two-blank indent.
    EXPECT_EQ(lines[7], "  " + std::string(80, 'n'));
    EXPECT_EQ(lines[10], "     ");
    EXPECT_EQ(lines[11], "  phone:   ");
}

// Esc, Tab and Ctrl+letters would start a printer's escape sequences: an answer holds
// the printable characters only.
TEST(OrderForm, ControlKeysTypedIntoAnAnswerAreNotPrinted) {
    // Esc, Tab and the codes 1, 7 and 27 are dropped, so "Jo" and "x" join into one answer.
    OrderRun run("y \"Jo\" Esc Tab #1 #7 #27 \"x\" Enter Enter Enter Enter Enter Enter 5");
    ASSERT_GT(run.book.printer.lines.size(), 7u);
    EXPECT_EQ(run.book.printer.lines[7], "  Jox");
}

TEST(OrderForm, WrongKeysAtThePrinterQuestionAskAgainOneRetryPerCode) {
    struct Case {
        std::string keys;
        int retries;
    };
    // Every key code that is neither Y nor N gets its own retry. Up counts twice because it gives
    // two codes. In the third case Enter falls to the questionnaire once Shift+F6's second code
    // has been taken as Y.
    for (const Case& c : {Case{"Enter Esc 7 n", 3}, Case{"Up n", 2}, Case{"Shift+F6 Enter", 1}}) {
        OrderRun run(c.keys);
        EXPECT_EQ(run.log.count(kPrinterRetry), c.retries) << c.keys;
    }
    // Shift+F6 gives 0 and 89, and 89 is "Y": the questionnaire starts.
    OrderRun shiftF6("Shift+F6");
    EXPECT_EQ(shiftF6.book.console.textScreen().rowText(12), "Please type your name:");
}

TEST(OrderForm, NoAtThePrinterQuestionReturnsAtOnceWithoutPrinting) {
    OrderRun run("n");
    EXPECT_TRUE(run.book.printer.lines.empty());
    EXPECT_TRUE(run.book.graphics.inGraphicsMode());
    EXPECT_EQ(run.result.state.currentPage, 53);
    EXPECT_EQ(run.result.state.menuSelection, 7);
}

// A refused line, or a form the printer refuses at its end (a print command that failed).
TEST(OrderForm, ARefusedLineEndsWithTheReportBelowPrinting) {
    // failAt 0 refuses the first line and 5 refuses the sixth. -1 refuses no line, so all 41 lines
    // print and the end-of-form call then fails with 159.
    for (int failAt : {0, 5, -1}) {
        OrderRun run("y Enter Enter Enter Enter Enter Enter 5 Enter", [failAt](BookPlatform& book) {
            book.printer.failAtLine = failAt;
            book.printer.failWith = 159;
            if (failAt < 0) book.printer.endFormError = 159;
        });
        ASSERT_TRUE(run.result.halt.has_value());
        EXPECT_EQ(run.result.halt->exitCode, 159);
        EXPECT_EQ(run.result.halt->consoleText, "Runtime error 159 at 0000:0000.");
        // Lines before the refused one are kept: 0 or 5, or all 41 when only the form's end fails.
        EXPECT_EQ(run.book.printer.lines.size(), failAt < 0 ? 41u : size_t(failAt));
        EXPECT_EQ(run.book.printer.formEnds.size(), failAt < 0 ? 1u : 0u);
        const TextScreen& screen = run.book.console.textScreen();
        EXPECT_EQ(screen.rowText(12), "                                   PRINTING");
        EXPECT_EQ(screen.rowText(13), "Runtime error 159 at 0000:0000.");
        EXPECT_FALSE(run.book.graphics.inGraphicsMode());
        // A halt while printing writes no bookmark file.
        EXPECT_FALSE(run.book.files.files.contains("resume"));
        // The trailing Enter is never read, because the halt comes first.
        EXPECT_EQ(run.book.console.keysLeft(), 1u);
    }
}

TEST(OrderForm, CtrlBreakInATypedLineEndsWith255AndPrintsNothing) {
    // Ctrl+Break inside the first answer halts before any line reaches the printer; "Smith" and
    // Enter stay unread.
    OrderRun run("y \"Jo\" CtrlBreak \"Smith\" Enter");
    ASSERT_TRUE(run.result.halt.has_value());
    EXPECT_EQ(run.result.halt->exitCode, 255);
    EXPECT_TRUE(run.book.printer.lines.empty());
    EXPECT_FALSE(run.book.graphics.inGraphicsMode());
}

TEST(OrderFormData, EveryLayoutWidthIsMet) {
    EXPECT_EQ(kSellerAddress.postBox.size(), 13u);
    EXPECT_EQ(kSellerAddress.townLine.size(), 19u);
    EXPECT_EQ(kSellerAddress.telephone.size(), 12u);
    for (std::string_view title : kCatalogueTitles) EXPECT_LE(title.size(), kCatalogueTitleWidth);
    // Default answers print the 41-line form, so the table rows sit 3 lines higher than in
    // kFullForm.
    const std::vector<std::string> lines = orderFormLines(OrderAnswers{});
    EXPECT_EQ(lines[2].size(), 39u);
    EXPECT_EQ(lines[3].size(), 42u);
    EXPECT_EQ(lines[4].size(), 39u);
    // Rows 13 to 33 run from the Qty header to the total line. Blank rows and row 17, the "(free
    // with any purchase below)" note, are not table-wide.
    for (size_t table = 13; table <= 33; ++table) {
        if (!lines[table].empty() && table != 17) {
            EXPECT_EQ(lines[table].size(), 62u) << lines[table];
        }
    }
    // The two lines of the closing paragraph that start "Send" and "Box 4417".
    EXPECT_EQ(lines[37].size(), 61u);
    EXPECT_EQ(lines[38].size(), 61u);
}

}  // namespace
}  // namespace lantern::testing
