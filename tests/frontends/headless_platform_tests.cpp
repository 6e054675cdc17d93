// The headless console with a key script read as the program wants its keys: the program
// meets the same key at the head of the queue as with the whole script typed ahead.

#include "frontends/headless/headless_platform.h"

#include <gtest/gtest.h>

#include "platform/halt.h"

namespace lantern {
namespace {

// A console whose keys come from script, read a byte at a time; rest is what is unread.
struct ScriptedConsole {
    explicit ScriptedConsole(std::string_view script, std::string_view typedAhead = "") : rest(script) {
        console.type(typedAhead);
        console.typeFrom(reader);
    }
    std::string_view rest;
    KeyScriptReader reader{[this](char* buffer, size_t, std::string&) -> size_t {
        if (rest.empty()) return 0;
        buffer[0] = rest[0];
        rest.remove_prefix(1);
        return 1;
    }};
    HeadlessConsole console;
};

// A Ctrl-Break after a key ends the program at its next write, before that write, whether
// typed ahead or read as wanted.
TEST(HeadlessConsole, ACtrlBreakReadAsWantedEndsTheProgramAtItsNextWrite) {
    ScriptedConsole scripted("Enter CtrlBreak Esc");
    EXPECT_EQ(scripted.console.readKey(), 13);
    EXPECT_EQ(scripted.rest, "CtrlBreak Esc");  // read only as far as the program wanted (and a blank)
    EXPECT_THROW(scripted.console.write("Name:"), Halt);
    EXPECT_EQ(scripted.rest, "Esc");
    EXPECT_EQ(scripted.console.textScreen().rowText(1), "^C");
}

TEST(HeadlessConsole, KeysTypedAheadComeFirstThenTheScriptThenTheyRunOut) {
    ScriptedConsole scripted("b \"cd\"", "a");
    std::string read;
    for (int i = 0; i < 4; ++i) read += char(scripted.console.readKey());
    EXPECT_EQ(read, "abcd");
    EXPECT_THROW(scripted.console.readKey(), KeysRanOut);
}

TEST(HeadlessConsole, ATokenNotUnderstoodStopsTheProgramWhenItIsMet) {
    ScriptedConsole scripted("Enter Entr");
    EXPECT_EQ(scripted.console.readKey(), 13);
    EXPECT_THROW(scripted.console.write("x"), KeyScriptStopped);
    EXPECT_EQ(scripted.reader.error(), "unknown key 'Entr'");
}

}  // namespace
}  // namespace lantern
