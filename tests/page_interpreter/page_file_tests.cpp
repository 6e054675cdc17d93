// Reading a page script: line ends, the 80-character limit, the end of the file at its
// physical end or its first byte 26, and failures that end the program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_interpreter/page_file.h"
#include "platform/halt.h"
#include "support/expect_halt.h"
#include "support/test_platform.h"

namespace lantern::testing {
namespace {

class PageFileTest : public ::testing::Test {
protected:
    TestPlatform test;
    PageFile file;
    ScriptLine line;

    void open(const std::string& bytes) {
        test.files.files["s"] = bytes;
        file.name = "s";
        openPageFile(test.platform, file);
    }
    // Every line up to the end of the file, as runPageScript reads command lines.
    std::vector<std::string> allLines() {
        std::vector<std::string> lines;
        while (!atEndOfPageFile(test.platform, file)) {
            readScriptLine(test.platform, file, line);
            lines.emplace_back(line.text());
        }
        return lines;
    }
};

using Lines = std::vector<std::string>;

TEST_F(PageFileTest, LineEnds) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\r\n\nb", {"a", "\nb"}},  // only one line feed belongs to the line end
        {"draw\n10\n20\n", {"draw\n10\n20\n"}},  // line feeds alone: one line
        {"", {}},
        {"\r\n", {""}},
    };
    for (const Case& c : cases) {
        open(c.bytes);
        EXPECT_EQ(allLines(), c.lines) << ::testing::PrintToString(c.bytes);
    }
}

TEST_F(PageFileTest, ByteTwentySixEndsTheFileAndNothingAfterIsRead) {
    open("a\r\nb\x1A" "c\r\nd\r\n");
    EXPECT_EQ(allLines(), (Lines{"a", "b"}));
    EXPECT_EQ(readPageCharacter(test.platform, file), kEndOfFileByte);
    readScriptLine(test.platform, file, line);
    EXPECT_TRUE(line.empty());

    open("\x1A" "draw\r\n");
    EXPECT_TRUE(atEndOfPageFile(test.platform, file));
}

TEST_F(PageFileTest, LongLinesKeepEightyCharactersAndSkipTheRest) {
    std::string longLine;
    for (int i = 0; i < 100; ++i) longLine += char('0' + i % 10);
    open(longLine + "\r\nnext\r\n");
    EXPECT_EQ(allLines(), (Lines{longLine.substr(0, 80), "next"}));

    // Far longer than the read buffer, with its line end straddling a buffer edge.
    const std::string huge(100000, 'x');
    open(huge + "\r\nnext");
    EXPECT_EQ(allLines(), (Lines{huge.substr(0, 80), "next"}));
    for (size_t length : {4095u, 4096u, 4097u}) {
        open(std::string(length, 'y') + "\r\n\nz");
        EXPECT_EQ(allLines(), (Lines{std::string(80, 'y'), "\nz"})) << length;
    }
}

TEST_F(PageFileTest, AtTheEndALineIsEmptyAndNothingMoves) {
    open("only");
    readScriptLine(test.platform, file, line);
    EXPECT_EQ(line, "only");
    for (int i = 0; i < 3; ++i) {
        readScriptLine(test.platform, file, line);
        EXPECT_TRUE(line.empty());
        EXPECT_TRUE(atEndOfPageFile(test.platform, file));
    }
}

TEST_F(PageFileTest, CharactersIncludeLineEnds) {
    open("a\r\n~b");
    std::string read;
    while (!atEndOfPageFile(test.platform, file)) read += char(readPageCharacter(test.platform, file));
    EXPECT_EQ(read, "a\r\n~b");

    // The end test and the read in one call stop at a 26 the same way, leaving ch alone.
    open("x\r\n\x1A" "y");
    read.clear();
    uint8_t ch = 0;
    while (nextPageCharacter(test.platform, file, ch)) read += char(ch);
    EXPECT_EQ(read, "x\r\n");
    EXPECT_EQ(ch, '\n');
}

TEST_F(PageFileTest, FailuresEndTheProgramWithTheRuntimeErrorReport) {
    file.name = "missing";
    EXPECT_EQ(expectHalt([&] { openPageFile(test.platform, file); }, 2), "Runtime error 002 at 0000:0000.");
    EXPECT_EQ(test.console.textScreen().rowText(1), "Runtime error 002 at 0000:0000.");

    test.files.files["s"] = "draw\r\n";
    test.files.readError = pc_error::kDiskReadError;
    file.name = "s";
    openPageFile(test.platform, file);
    EXPECT_EQ(expectHalt([&] { atEndOfPageFile(test.platform, file); }, 100), "Runtime error 100 at 0000:0000.");
}

}  // namespace
}  // namespace lantern::testing
