// A book of its own: five pages, no order form and an index of its own, as its book file
// says, in `play`, `sheet`, `check` and `publish`; a bad book file stops every command
// before anything of the book runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/scratch_folder.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::runLantern;

const fs::path kFiveBook = fs::path(LANTERN_SOURCE_DIR) / "tests" / "fixtures" / "five_pages";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string tracedPages(const fs::path& trace) {
    std::string pages;
    std::istringstream lines(readFile(trace));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("page ", 0) == 0) pages += (pages.empty() ? "" : " ") + line.substr(5);
    return pages;
}

class FiveBook : public ::testing::Test {
protected:
    FiveBook() { fs::copy(kFiveBook, folder_.path() / "book"); }
    fs::path book() const { return folder_ / "book"; }
    testing::ProcessResult play(const std::string& keys) {
        return runLantern("play book --keys '" + keys + "' --trace trace.txt", folder_.path().string());
    }
    std::string trace() const { return readFile(folder_ / "trace.txt"); }

    testing::TestFolder folder_;
};

TEST_F(FiveBook, PagesToItsEndAndBackStayingOnTheLastAndTheFirst) {
    const auto run = play("Down Down Down Down Down Enter Up Up Up Up Up Right Enter Esc");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Down and NEXT on page 4 show page 4 again; Up and BACK on page 0 show page 0.
    EXPECT_EQ(tracedPages(folder_ / "trace.txt"), "0 1 2 3 4 4 4 3 2 1 0 0 0");
}

TEST_F(FiveBook, HelpAndTheIndexDigitsOpenItsOwnPages) {
    // GOTO is three to the right of NEXT and stays lit, so each Enter opens the index again.
    const auto run = play("F1 Space Right Right Right Enter 1 Enter 2 Enter 0 Enter 5 Enter 3 Esc");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // "5" and "3" are digits of the classic book, not of this one: the page stays.
    EXPECT_EQ(tracedPages(folder_ / "trace.txt"), "0 help 0 goto 3 goto 4 goto 2 goto 2 goto 2");
}

TEST_F(FiveBook, ItemSevenIsTheSirenOnEveryPageTheLastOneToo) {
    const auto run = play("Down Down Down Down Right Right Right Right Enter Esc");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(trace(), HasSubstr("\nsound "));
    EXPECT_THAT(trace(), HasSubstr("\nnosound\npage 4\nkey 27\nmode text\nexit 0\n"));  // no order form
    EXPECT_EQ(readFile(book() / "resume"), "4\r\n");
}

TEST_F(FiveBook, SheetShowsItsFivePagesThenHelpAndIndex) {
    // A script past the book's end is no page of it: it would fail its tile.
    std::ofstream(book() / "9") << "";
    const auto run = runLantern("sheet book -o sheet.png", folder_.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Seven tiles in rows of five, two rows, where the classic book's 75 take fifteen (the
    // PNG's height is big-endian at byte 20; a sheet is as high as its rows).
    const auto heightOf = [](const std::string& png) {
        return png.size() < 24 ? 0 : (uint8_t(png[22]) << 8) | uint8_t(png[23]);
    };
    const auto classic = runLantern("sheet " + (fs::path(LANTERN_SOURCE_DIR) / "book").string() + " -o classic.png",
                                    folder_.path().string());
    ASSERT_EQ(classic.exitCode, 0) << classic.output;
    const int height = heightOf(readFile(folder_ / "sheet.png"));
    EXPECT_GT(height, 0);
    EXPECT_EQ(height * 15, heightOf(readFile(folder_ / "classic.png")) * 2);
}

TEST_F(FiveBook, CheckSaysWhatTheBookLacksAsErrorsAndAStrayPageAsANote) {
    auto run = runLantern("check book", folder_.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");

    std::ofstream(book() / "7") << "mainrect\r\n";
    run = runLantern("check book", folder_.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;  // a note alone is no finding to fix
    EXPECT_EQ(run.output,
              "book/7:1:1: note: page script \"7\" lies past the book's last page (4): no reader reaches it\n");

    fs::remove(book() / "3");
    run = runLantern("check book", folder_.path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr("book/3:1:1: error: the book has no page script \"3\"\n"));
    EXPECT_THAT(run.output, HasSubstr("book/book.toml:8:7: error: the index digit \"1\" opens page 3, which the "
                                      "book lacks\n"));
}

TEST_F(FiveBook, PublishTakesItsTitleAndCarriesItsBookFile) {
    const fs::path bundle = folder_ / "bundle";
    fs::create_directories(bundle);
    for (const char* name : {"index.html", "lantern.js", "lantern.wasm"}) std::ofstream(bundle / name) << name;
    std::ofstream(book() / "7") << "";
    auto run = runLantern("publish book -o site --bundle bundle", folder_.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("published \"Five pages\": 7 page scripts and the book file of book to site"));
    EXPECT_THAT(run.output, HasSubstr("left out '7': a page past the book's last page"));
    EXPECT_THAT(readFile(folder_ / "site" / "book" / "manifest.json"), HasSubstr("\"title\": \"Five pages\""));
    EXPECT_EQ(readFile(folder_ / "site" / "book" / "book.toml"), readFile(book() / "book.toml"));

    run = runLantern("publish book -o site2 --bundle bundle --title Mine", folder_.path().string());
    EXPECT_THAT(readFile(folder_ / "site2" / "book" / "manifest.json"), HasSubstr("\"title\": \"Mine\""));

    // A book with errors is refused, its findings on stderr, unless --force.
    fs::remove(book() / "4");
    run = testing::runProgram("{ " + std::string(LANTERN_BINARY) + " publish book -o site3 --bundle bundle 2>err; }",
                              folder_.path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "");
    const std::string said = readFile(folder_ / "err");
    EXPECT_THAT(said, HasSubstr("book/4:1:1: error: the book has no page script \"4\""));
    EXPECT_THAT(said, HasSubstr("nothing was published (--force publishes it anyway)"));
    EXPECT_FALSE(fs::exists(folder_ / "site3"));
    run = runLantern("publish book -o site3 --bundle bundle --force", folder_.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(folder_ / "site3" / "book" / "manifest.json"));
}

TEST(ClassicBookWithoutBookFile, AShortOneIsRefusedByPublishWithTheBookFileSuggested) {
    const testing::TestFolder folder;
    fs::create_directories(folder / "small");
    for (const char* page : {"0", "1", "2", "help", "goto"}) folder.write(fs::path("small") / page, "");
    const auto run = runLantern("publish small -o site --bundle /nonexistent", folder.path().string());
    // The bundle is checked first; with none the book is never read.
    EXPECT_EQ(run.exitCode, 1);
    fs::create_directories(folder / "bundle");
    for (const char* name : {"index.html", "lantern.js", "lantern.wasm"}) folder.write(fs::path("bundle") / name, "");
    const auto refused = runLantern("publish small -o site --bundle bundle", folder.path().string());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.output,
                HasSubstr("small/3:1:1: error: the book has no page script \"3\" (a book without a book "
                          "file is the classic book of pages 0 ... 72; give yours a book.toml"));
    EXPECT_THAT(refused.output, HasSubstr("small/72:1:1: error"));
}

// Every command that runs a book reads its book file first: one line, exit 1, nothing run.
TEST(BadBookFile, StopsEveryCommandWithOneLine) {
    const testing::TestFolder folder;
    fs::copy(kFiveBook, folder / "book");
    folder.write("book/book.toml", "last_page = 4\n[index]\n\"2\" = 5\n");
    const std::string error =
        "book/book.toml:3:7: error: [index] \"2\" must be 0 ... 4 (the book's last_page), not 5\n";
    for (const std::string command : {"play book --keys Esc --trace trace.txt", "sheet book -o sheet.png", "book",
                                      "check book", "publish book -o site --bundle book"}) {
        SCOPED_TRACE(command);
        const auto run = runLantern(command, folder.path().string());
        EXPECT_EQ(run.exitCode, 1);
        if (command.starts_with("publish")) continue;  // no bundle there: said first
        EXPECT_EQ(run.output, error);
    }
    EXPECT_FALSE(fs::exists(folder / "trace.txt"));
    EXPECT_FALSE(fs::exists(folder / "sheet.png"));
    EXPECT_FALSE(fs::exists(folder / "book" / "resume"));
}

}  // namespace
}  // namespace lantern
