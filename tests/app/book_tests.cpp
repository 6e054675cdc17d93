// The bundled book in book/: its files are in the page-script format, every page draws,
// the chapters start where the index sends the reader, and the viewer reads it from
// cover to end and back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/headless_platform.h"
#include "host/directory_files.h"
#include "platform/halt.h"
#include "support/picture_checks.h"
#include "support/process.h"
#include "support/scratch_folder.h"
#include "viewer/help_index.h"
#include "viewer/page_presenter.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kBook = fs::path(LANTERN_SOURCE_DIR) / "book";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> tracedPages(const fs::path& trace) {
    std::vector<std::string> pages;
    std::istringstream lines(readFile(trace));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("page ", 0) == 0) pages.push_back(line.substr(5));
    return pages;
}

TEST(BookFiles, EveryPageIsOneLinePerCommandWithCrLf) {
    for (const std::string& name : bookPageNames(classicBook())) {
        SCOPED_TRACE("page " + name);
        const std::string bytes = readFile(kBook / name);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.find('\x1a'), std::string::npos) << "a Ctrl-Z would end the page early";
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        size_t lineStart = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a line feed without CR at byte " << i;
                lineStart = i + 1;
            } else if (bytes[i] != '\r') {
                // The interpreter keeps 80 characters of a line and drops the rest.
                ASSERT_LE(i - lineStart, 79u) << "line over 80 characters at byte " << i;
            }
        }
    }
}

// Pages are drawn in reading order through one interpreter, so what carries over from
// page to page (the text column, the screen region) is as the reader meets it.
TEST(BookPages, EveryPageDrawsAndLeavesTheMenuBarRowsToTheViewer) {
    DirectoryFiles files(kBook);
    HeadlessPlatform headless(files);
    Viewer viewer(headless.platform);
    for (const std::string& name : bookPageNames(classicBook())) {
        SCOPED_TRACE("page " + name);
        try {
            presentPage(viewer, name, MenuBar::Hidden);
        } catch (const Halt& halt) {
            FAIL() << "the page ended the program with exit code " << halt.exitCode;
        }
        const Bitmap& screen = headless.graphics.screen();
        EXPECT_GT(litCount(screen, 0, 0, kScreenWidth - 1, kMenuBarTop - 1), 2000) << "the page is nearly empty";
        if (!isShownWithMenuBar(name)) continue;
        // Rows 187 to 199 belong to the menu bar; only the frame's sides and its bottom
        // edge (mainrect) may be drawn there, as the bar covers everything else.
        for (int y = kMenuBarTop; y < kScreenHeight - 1; ++y)
            for (int x = 1; x < kScreenWidth - 1; ++x)
                ASSERT_EQ(screen.get(x, y), 0) << "drawn under the menu bar at " << x << "," << y;
    }
}

TEST(BookPages, ChaptersStartWhereTheIndexSendsTheReader) {
    for (const IndexDigit& entry : classicBook().indexDigits) {
        const std::string label = std::string("CHAPTER ") + char(entry.key);
        SCOPED_TRACE(label);
        const std::string start = readFile(kBook / std::to_string(entry.page));
        const std::string before = readFile(kBook / std::to_string(entry.page - 1));
        EXPECT_NE(start.find(label + "~"), std::string::npos) << "page " << entry.page;
        EXPECT_EQ(before.find(label + "~"), std::string::npos) << "page " << entry.page - 1;
    }
}

TEST(BookPlay, ReadsFromCoverToEndAndBackThenQuitsWithTheBookmark) {
    const TestFolder folder;
    fs::copy(kBook, folder.path());
    std::string keys;
    for (int i = 0; i < 72; ++i) keys += "Enter ";
    for (int i = 0; i < 72; ++i) keys += "Up ";
    keys += "Esc";
    const ProcessResult run =
        runLantern("play --keys '" + keys + "' --trace trace.txt", folder.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<std::string> expected;
    for (int page = kFirstPage; page <= classicBook().lastPage; ++page) expected.push_back(pageName(page));
    for (int page = 71; page >= 0; --page) expected.push_back(std::to_string(page));
    EXPECT_EQ(tracedPages(folder / "trace.txt"), expected);
    EXPECT_EQ(readFile(folder / "resume"), "0\r\n");
}

TEST(BookPlay, HelpAndEveryIndexKeyOpenTheirPages) {
    const TestFolder folder;
    fs::copy(kBook, folder.path());
    // F1 shows the help page; then Right three times lights GOTO, which stays lit, so
    // each Enter opens the index again for the next digit.
    std::string keys = "F1 Space Right Right Right";
    std::vector<std::string> expected = {"0", "help", "0"};
    for (const IndexDigit& entry : classicBook().indexDigits) {
        keys += std::string(" Enter ") + char(entry.key);
        expected.push_back("goto");
        expected.push_back(std::to_string(entry.page));
    }
    keys += " Esc";
    const ProcessResult run =
        runLantern("play --keys '" + keys + "' --trace trace.txt", folder.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(tracedPages(folder / "trace.txt"), expected);
    EXPECT_EQ(readFile(folder / "resume"), "53\r\n");
}

}  // namespace
}  // namespace lantern::testing
