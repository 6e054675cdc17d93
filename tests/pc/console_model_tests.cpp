#include "pc/console_model.h"

#include <gtest/gtest.h>

#include <deque>

#include "support/expect_halt.h"

namespace lantern {
namespace {

struct NoMoreKeys {};

// Keys typed ahead only; a wait with none left ends with NoMoreKeys.
class TypedAheadConsole : public ConsoleModel {
protected:
    void awaitKey() override { throw NoMoreKeys{}; }
};

// Keys that arrive only while the program waits, as in a window: each wait takes the next.
class ArrivingKeysConsole : public ConsoleModel {
public:
    std::deque<TypedKey> arriving;

protected:
    void awaitKey() override {
        if (arriving.empty()) throw NoMoreKeys{};
        type(arriving.front());
        arriving.pop_front();
    }
};

// Keys that come as they are typed, taken before every clear and write, as a window's are.
class BreakMeanwhileConsole : public TypedAheadConsole {
public:
    bool pressed = false;

protected:
    void takeInputMeanwhile() override {
        if (pressed && !ctrlBreakPending()) pressCtrlBreak();
    }
};

TEST(ConsoleModel, KeysAreReadInOrderAndRunningOutIsReported) {
    TypedAheadConsole console;
    console.type(0);
    console.type(72);
    console.type("y");
    EXPECT_EQ(console.readKey(), 0);
    EXPECT_EQ(console.readKey(), 72);
    EXPECT_EQ(console.readKey(), 'y');
    EXPECT_THROW(console.readKey(), NoMoreKeys);
}

TEST(ConsoleModel, ReadLineEchoesEditsAndDropsCharactersPastTheLimit) {
    TypedAheadConsole console;
    console.gotoXY(1, 14);
    console.type("abX");
    console.type(kKeyBackspace);
    console.type("cdef");
    console.type(kKeyEnter);
    EXPECT_EQ(console.readLine(4), "abcd");
    EXPECT_EQ(console.textScreen().rowText(14), "abcd");
    EXPECT_EQ(console.textScreen().cursorRow(), 15);
}

TEST(ConsoleModel, ALineTakesPrintableCharactersOnly) {
    TypedAheadConsole console;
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

TEST(ConsoleModel, CtrlBreakIsNoticedAtTheNextReadOrWrite) {
    TypedAheadConsole console;
    console.type('a');
    console.typeCtrlBreak();
    console.type('b');
    EXPECT_EQ(console.readKey(), 'a');
    EXPECT_EQ(testing::expectHalt([&] { console.write("PRINTING"); }, 255), "^C");
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(console.textScreen().rowText(1), "^C");
}

// Clearing the screen and placing the cursor write no text: the order form's retry screen
// is cleared and the cursor placed before the retry line notices the Ctrl-Break.
TEST(ConsoleModel, CtrlBreakWaitsForTheWriteAfterClrScrAndGotoXY) {
    TypedAheadConsole console;
    console.write("Do you have a printer ready? ");
    console.type('x');
    console.typeCtrlBreak();
    EXPECT_EQ(console.readKey(), 'x');
    console.clrScr();
    console.gotoXY(1, 12);
    testing::expectHalt([&] { console.writeLine("The key you pressed was not <Y> or <N>, please try again"); }, 255);
    EXPECT_EQ(console.textScreen().rowText(1), "");
    EXPECT_EQ(console.textScreen().rowText(12), "^C");
    EXPECT_EQ(console.textScreen().cursorRow(), 13);
}

// A Ctrl-Break that arrives during the wait ends the program at that very read.
TEST(ConsoleModel, KeysArrivingDuringTheWaitAreReadAndCtrlBreakEndsIt) {
    ArrivingKeysConsole console;
    console.arriving = {{'a', false}, {0, true}, {'b', false}};
    EXPECT_EQ(console.readKey(), 'a');
    testing::expectHalt([&] { console.readKey(); }, 255);
    EXPECT_EQ(console.textScreen().rowText(1), "^C");
    EXPECT_EQ(console.keysLeft(), 0u);
}

// Pressed while the program draws, Ctrl-Break drops the keys typed before it, as the PC's
// break handler empties the keyboard buffer, and ends the program at the next write; a
// clear writes no text and does not end it.
TEST(ConsoleModel, ACtrlBreakPressedMeanwhileEndsTheProgramAtAWrite) {
    BreakMeanwhileConsole console;
    console.write("Name: ");
    console.type('n');
    console.pressed = true;
    console.clrScr();
    EXPECT_EQ(console.keysLeft(), 1u);
    EXPECT_EQ(testing::expectHalt([&] { console.write("PRINTING"); }, 255), "^C");
    EXPECT_EQ(console.textScreen().rowText(1), "^C");
    EXPECT_EQ(console.keysLeft(), 0u);
}

}  // namespace
}  // namespace lantern
