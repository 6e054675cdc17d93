/*
 * Tests HeadlessConsole, where type and typeCtrlBreak queue input that readKey and readLine take
 * in order. readKey returns each queued code once and throws KeysRanOut when none is left.
 * readLine echoes onto the text screen, applies backspace, stops at its length limit and skips
 * keys without a printable character. A queued Ctrl-Break lets the keys before it through, then
 * turns the next write into a Halt with exit code 255 that shows ^C and empties the queue.
 */
#include "frontends/headless/headless_console.h"

#include <gtest/gtest.h>

#include "platform/halt.h"

namespace lantern {
namespace {

TEST(HeadlessConsole, KeysAreReadInOrderAndRunningOutIsReported) {
    HeadlessConsole console;
    console.type(0);
    console.type(72);
    console.type("y");
    EXPECT_EQ(console.readKey(), 0);
    EXPECT_EQ(console.readKey(), 72);
    EXPECT_EQ(console.readKey(), 'y');
    EXPECT_THROW(console.readKey(), KeysRanOut);
}

TEST(HeadlessConsole, ReadLineEchoesEditsAndDropsCharactersPastTheLimit) {
    HeadlessConsole console;
    console.gotoXY(1, 14);
    console.type("abX");
    console.type(kKeyBackspace);
    console.type("cdef");
    console.type(kKeyEnter);
    // The keys abX and backspace leave ab, and cdef would make six characters, so the limit of 4
    // keeps abcd and drops ef; Enter then moves the cursor from row 14 to row 15.
    EXPECT_EQ(console.readLine(4), "abcd");
    EXPECT_EQ(console.textScreen().rowText(14), "abcd");
    EXPECT_EQ(console.textScreen().cursorRow(), 15);
}

TEST(HeadlessConsole, ALineTakesPrintableCharactersOnly) {
    HeadlessConsole console;
    console.type("a");
    console.type(0);
    console.type(72);  // Up: a key without a character
    for (uint8_t control : {uint8_t(kKeyEsc), uint8_t('\t'), uint8_t(1), uint8_t(12), uint8_t(127)})
        console.type(control);
    console.type("b");
    console.type(uint8_t(0x82));  // a CP437 letter is printable
    console.type(kKeyEnter);
    EXPECT_EQ(console.readLine(80), "ab\x82");
}

TEST(HeadlessConsole, CtrlBreakIsNoticedAtTheNextReadOrWrite) {
    HeadlessConsole console;
    console.type('a');
    console.typeCtrlBreak();
    console.type('b');
    EXPECT_EQ(console.readKey(), 'a');
    try {
        console.write("PRINTING");
        FAIL() << "Ctrl-Break not noticed";
    } catch (const Halt& halt) {
        EXPECT_EQ(halt.exitCode, 255);
        EXPECT_EQ(halt.consoleText, "^C");
    }
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(console.textScreen().rowText(1), "^C");
}

// Clearing the screen and placing the cursor write no text: the order form's retry screen
// is cleared and the cursor placed before the retry line notices the Ctrl-Break.
TEST(HeadlessConsole, CtrlBreakWaitsForTheWriteAfterClrScrAndGotoXY) {
    HeadlessConsole console;
    console.write("Do you have a printer ready? ");
    console.type('x');
    console.typeCtrlBreak();
    EXPECT_EQ(console.readKey(), 'x');
    console.clrScr();
    console.gotoXY(1, 12);
    EXPECT_THROW(console.writeLine("The key you pressed was not <Y> or <N>, please try again"), Halt);
    // clrScr wiped the prompt from row 1, so the ^C lands only where gotoXY placed the cursor.
    EXPECT_EQ(console.textScreen().rowText(1), "");
    EXPECT_EQ(console.textScreen().rowText(12), "^C");
    EXPECT_EQ(console.textScreen().cursorRow(), 13);
}

}  // namespace
}  // namespace lantern
