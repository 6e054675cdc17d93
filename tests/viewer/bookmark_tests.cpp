/*
 * These tests drive the viewer through BookPlatform with strings of key names and then inspect the
 * halt, the final viewer state, the in-memory "resume" file and the screen. Quitting through the
 * menu or with Esc writes the bookmark with replaceWhole, and the RESUME menu item reads its first
 * line back as a page number. The parameterised cases pin down that number rule byte by byte. The
 * remaining tests cover unreadable, unwritable, out-of-range and random bookmarks.
 */
#include "viewer/bookmark.h"

#include <gtest/gtest.h>

#include "viewer_test_support.h"

namespace lantern::testing {
namespace {

// From page 0: NEXT to page 2, then Right to RESUME and Enter.
constexpr std::string_view kResumeFromPage2 = "Enter Enter Right Enter";

std::string downTimes(int times) {
    // Each name ends in a space, so the result can be joined directly to further key names.
    std::string keys;
    for (int i = 0; i < times; ++i) keys += "Down ";
    return keys;
}

TEST(Bookmark, QuitOnPage17LeavesExactlyTheDigitsAndCrLf) {
    BookPlatform book;
    const ViewerRun run = book.run(downTimes(17) + "Right Right Enter Enter");
    ASSERT_TRUE(run.halt.has_value());
    EXPECT_EQ(run.halt->exitCode, 0);
    EXPECT_EQ(run.halt->consoleText, "");
    EXPECT_EQ(book.files.files["resume"], std::string("\x31\x37\x0D\x0A"));
    EXPECT_FALSE(book.graphics.inGraphicsMode());  // graphics closed
    // One key is left over, which shows the final Enter was never read once QUIT had ended the
    // run.
    EXPECT_EQ(book.console.keysLeft(), 1u);         // nothing read after QUIT
}

TEST(Bookmark, EscInTheMenuSavesThePageShownAndEndsAtOnce) {
    BookPlatform book;
    const ViewerRun run = book.run("Enter Enter Enter Esc Enter");
    ASSERT_TRUE(run.halt.has_value());
    EXPECT_EQ(run.halt->exitCode, 0);
    EXPECT_EQ(book.files.files["resume"], "3\r\n");
}

// A bookmark that cannot be written whole leaves the old one as it was and shows the
// message for five seconds; the exit is still 0.
TEST(Bookmark, UnwritableBookmarkKeepsTheOldFileAndShowsTheMessageFiveSeconds) {
    // The same failure is checked for both exits, the QUIT item and Esc in the menu.
    for (std::string_view quitKeys : {"Right Right Enter", "Esc"}) {
        BookPlatform book;
        book.files.files["resume"] = "40\r\n";
        book.files.replaceError = pc_error::kDiskWriteError;
        const ViewerRun run = book.run("Enter " + std::string(quitKeys));
        ASSERT_TRUE(run.halt.has_value()) << quitKeys;
        EXPECT_EQ(run.halt->exitCode, 0);
        EXPECT_EQ(book.files.files["resume"], "40\r\n");
        // Virtual time equals exactly the message delay, so nothing else waited during the run.
        EXPECT_EQ(book.speaker.now_us(), uint64_t(kBookmarkMessage_ms) * 1000);
        EXPECT_EQ(kBookmarkNotWritten.size(), 69u);
        // The message is drawn from the top-left corner on a cleared screen.
        int litTop = 0, litBelow = 0;
        // Row 8 is the boundary: the message must be lit only in the first eight rows, and
        // everything below must be blank.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x) (y < 8 ? litTop : litBelow) += book.graphics.screen().get(x, y);
        EXPECT_GT(litTop, 100);
        EXPECT_EQ(litBelow, 0);
    }
}

struct ResumeCase {
    std::string bytes;
    int page;
};

// The bytes are cut to 40 so that cases such as 300 '1's keep short names in failure output.
void PrintTo(const ResumeCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.bytes.substr(0, 40)); }

class Resume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(Resume, ReadsTheFirstLineByTheNumberRule) {
    BookPlatform book;
    // Starting from page 2 tells the two outcomes apart: a file that cannot be parsed sets page 0,
    // while a file that cannot be read leaves 2 (see the test below).
    book.files.files["resume"] = GetParam().bytes;
    const ViewerRun run = book.run(kResumeFromPage2);
    EXPECT_FALSE(run.halt.has_value());
    EXPECT_EQ(run.state.currentPage, GetParam().page);
    EXPECT_EQ(run.pagesOpened.back(), std::to_string(GetParam().page));
}

INSTANTIATE_TEST_SUITE_P(
    Bookmark, Resume,
    ::testing::Values(ResumeCase{"17\r\n", 17}, ResumeCase{"  5\r\n", 5}, ResumeCase{"5 \r\n", 0},
                      ResumeCase{"abc\r\n", 0}, ResumeCase{"", 0}, ResumeCase{"$10\r\n", 16},
                      ResumeCase{"65536\r\n", 0}, ResumeCase{"+3", 3}, ResumeCase{"17\n", 0},
                      ResumeCase{"9\r\n12\r\n", 9}, ResumeCase{"9\x1A" "12", 9}, ResumeCase{"\x1A" "12", 0},
                      ResumeCase{std::string(300, '1'), 0}, ResumeCase{std::string(254, ' ') + "7", 7},
                      ResumeCase{std::string(255, ' ') + "7", 0}, ResumeCase{std::string("4\0", 2), 0}));

TEST(Bookmark, ResumeWithoutAReadableFileChangesNothing) {
    // With no "resume" file, and with one whose open fails, RESUME leaves the current page where
    // it was.
    BookPlatform missing;
    EXPECT_EQ(missing.run(kResumeFromPage2).state.currentPage, 2);

    BookPlatform unreadable;
    unreadable.files.files["resume"] = "30\r\n";
    unreadable.files.openErrors["resume"] = pc_error::kAccessDenied;
    EXPECT_EQ(unreadable.run(kResumeFromPage2).state.currentPage, 2);
}

// RESUME sets the page after the clamp: the next cycle looks for a script that is not
// there and ends with the run-time error report.
TEST(Bookmark, OutOfRangeBookmarkStopsTheNextCycle) {
    for (std::string_view bytes : {"100\r\n", "-1\r\n", "$FFFF"}) {
        BookPlatform book;
        book.files.files["resume"] = std::string(bytes);
        const ViewerRun run = book.run(kResumeFromPage2);
        ASSERT_TRUE(run.halt.has_value()) << bytes;
        EXPECT_EQ(run.halt->exitCode, 2);
        EXPECT_EQ(run.halt->consoleText, "Runtime error 002 at 0000:0000.");
        // "$FFFF" opens the script "-1", the same as "-1\r\n".
        EXPECT_EQ(run.pagesOpened.back(), bytes == "100\r\n" ? "100" : "-1");
    }
}

TEST(Bookmark, AnyBytesAtAllNeverUpsetResume) {
    std::string noise(100 * 1024, '\0');
    // A fixed seed makes the noise the same on every run, and each byte is the top byte of the
    // 32-bit state.
    uint32_t seed = 12345;
    for (char& byte : noise) {
        seed = seed * 1103515245u + 12345u;
        byte = char(seed >> 24);
    }
    // There is no expectation here: the test passes when each run returns, whatever the contents
    // of 100 KiB.
    for (const std::string& bytes : {noise, std::string(100 * 1024, '7'), std::string(100 * 1024, '\n')}) {
        BookPlatform book;
        book.files.files["resume"] = bytes;
        book.files.files[std::to_string(book.run(kResumeFromPage2).state.currentPage)] = "";
    }
}

}  // namespace
}  // namespace lantern::testing
