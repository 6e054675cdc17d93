// The terminal's key parser against sequences recorded from each family of terminals, and
// the cases where a lone Esc, a sequence cut across reads, or an answer of the terminal
// must not become the wrong key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/terminal/key_parser.h"
#include "frontends/terminal/terminal_probe.h"

namespace lantern {
namespace {

std::string nameOf(PcKey key) {
    static const char* const kNames[] = {"Other",    "Enter",  "Esc",    "Backspace", "Tab",  "F1",    "F2",  "F3",
                                         "F4",       "F5",     "F6",     "F7",        "F8",   "F9",    "F10", "F11",
                                         "F12",      "Home",   "Up",     "PageUp",    "Left", "Right", "End", "Down",
                                         "PageDown", "Insert", "Delete", "Letter",    "Pause"};
    return kNames[int(key)];
}

// "Ctrl+Up", "Alt+x", "text:h", "break", "suspend", "reply".
std::string describe(const TerminalEvent& event) {
    if (event.kind == TerminalEvent::Kind::Suspend) return "suspend";
    if (event.kind == TerminalEvent::Kind::Reply) return "reply";
    const HostInput& input = event.input;
    switch (input.kind) {
    case HostInput::Kind::Text: return "text:" + input.text;
    case HostInput::Kind::CtrlBreak: return "break";
    case HostInput::Kind::Close: return "close";
    case HostInput::Kind::PointerMove: return "pointer-move";
    case HostInput::Kind::PointerPress: return "pointer-press";
    case HostInput::Kind::KeyPress: break;
    }
    std::string name;
    if (input.modifiers.ctrl) name += "Ctrl+";
    if (input.modifiers.alt) name += "Alt+";
    if (input.modifiers.shift) name += "Shift+";
    return name + (input.key == PcKey::Letter ? std::string(1, input.letter) : nameOf(input.key));
}

std::string parse(const std::vector<std::string>& reads, bool flushAtEnd = true) {
    KeyParser parser;
    std::vector<TerminalEvent> events;
    for (const std::string& bytes : reads) parser.feed(bytes, events);
    if (flushAtEnd) parser.flush(events);
    std::string out;
    for (const TerminalEvent& event : events) out += (out.empty() ? "" : " ") + describe(event);
    return out;
}

struct Recorded {
    const char* terminal;
    std::string bytes;
    const char* keys;
};

class RecordedKeys : public testing::TestWithParam<Recorded> {};

TEST_P(RecordedKeys, ReadAsTheWindowReadsThem) { EXPECT_EQ(parse({GetParam().bytes}), GetParam().keys); }

INSTANTIATE_TEST_SUITE_P(
    TerminalFamilies, RecordedKeys,
    testing::Values(
        // xterm and the terminals that follow it (normal cursor keys, modifiers as ;N).
        Recorded{"xterm", "\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F", "Up Down Right Left Home End"},
        Recorded{"xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
                 "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12"},
        Recorded{"xterm", "\x1b[1;5A\x1b[1;2B\x1b[1;3C\x1b[1;2P\x1b[15;5~\x1b[1;3P",
                 "Ctrl+Up Shift+Down Alt+Right Shift+F1 Ctrl+F5 Alt+F1"},
        Recorded{"xterm", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[Z", "Insert Delete PageUp PageDown Shift+Tab"},
        Recorded{"xterm", "\r\t\x7fh\x1bx\x1bQ\x03\x1a\x06",
                 "Enter Tab Backspace text:h Alt+x Alt+Shift+q break suspend Ctrl+f"},
        // Application cursor mode (tmux, screen, less), the keypad's Enter.
        Recorded{"application", "\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF\x1bOM", "Up Down Right Left Home End Enter"},
        // VT220 and rxvt: Home and End as 1~ / 4~ or 7~ / 8~, F1 ... F4 as 11~ ... 14~,
        // shifted keys ending in '$', Ctrl keys in '^', shifted arrows as a ... d.
        Recorded{"rxvt", "\x1b[7~\x1b[8~\x1b[1~\x1b[4~\x1b[11~\x1b[14~", "Home End Home End F1 F4"},
        Recorded{"rxvt", "\x1b[3$\x1b[5^\x1b[a\x1bOd", "Shift+Delete Ctrl+PageUp Shift+Up Ctrl+Left"},
        // The Linux console's F1 ... F5.
        Recorded{"linux", "\x1b[[A\x1b[[B\x1b[[E\x1b[17~", "F1 F2 F5 F6"},
        // The kitty keyboard protocol (disambiguate): Esc, Ctrl and Alt keys as CSI u.
        Recorded{"kitty", "\x1b[13u\x1b[9u\x1b[127u\x1b[97;3u\x1b[108;5u", "Enter Tab Backspace Alt+a Ctrl+l"},
        Recorded{"kitty", "\x1b[99;5u\x1b[57362;5u\x1b[1;5A", "break Ctrl+Pause Ctrl+Up"},
        Recorded{"kitty", "\x1b[27u", "Esc"},
        // Typed text in UTF-8, and the F-keys of terminals that keep them: Esc, then a digit.
        Recorded{"any", "\xc3\xa9t\xc3\xa9", "text:\xc3\xa9t\xc3\xa9"},
        Recorded{"any",
                 "\x1b"
                 "1\x1b"
                 "0\x1b"
                 "5",
                 "F1 F10 F5"}));

TEST(KeyParser, LoneEscWaitsForWhatFollowsAndIsEscAfterTheTimeout) {
    KeyParser parser;
    std::vector<TerminalEvent> events;
    parser.feed("\x1b", events);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(parser.pending());
    parser.flush(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(describe(events[0]), "Esc");
    EXPECT_FALSE(parser.pending());
}

TEST(KeyParser, SequencesCutAcrossReadsAreJoined) {
    EXPECT_EQ(parse({"\x1b", "[", "1;5", "A"}, false), "Ctrl+Up");
    EXPECT_EQ(parse({"\x1b", "2"}, false), "F2");
    EXPECT_EQ(parse({"\xc3", "\xa9"}, false), "text:\xc3\xa9");
    // The kitty protocol's Esc waits for a digit too.
    EXPECT_EQ(parse({"\x1b[27u", "3"}, false), "F3");
}

TEST(KeyParser, WhatIsCutShortForGoodIsEscAndText) {
    EXPECT_EQ(parse({"\x1b["}), "Esc text:[");
    EXPECT_EQ(parse({"\x1b\x1b[A"}), "Esc Up");
}

TEST(KeyParser, AnswersOfTheTerminalAreRepliesNotKeys) {
    EXPECT_EQ(parse({"\x1b[?62;4;22c\x1b_Gi=31;OK\x1b\\\x1bP>|xterm(379)\x1b\\\x1b[6;16;8t\x1b[?1u"}),
              "reply reply reply reply reply");
    // Answers arriving among keys leave the keys as they were.
    EXPECT_EQ(parse({"h\x1b[?1;2c\x1b[A"}), "text:h reply Up");
}

TEST(TerminalProbe, AnswersChooseTheBestMode) {
    TerminalAnswers answers;
    for (const char* reply : {"\x1b_Gi=31;OK\x1b\\", "\x1bP>|xterm(379)\x1b\\", "\x1b[6;17;9t", "\x1b[?63;1;2;4;6c"})
        readTerminalReply(reply, answers);
    EXPECT_TRUE(answers.attributes);
    EXPECT_TRUE(answers.sixel);
    EXPECT_TRUE(answers.kittyGraphics);
    EXPECT_EQ(answers.version, "xterm(379)");
    EXPECT_EQ(answers.cellWidthPixels, 9);
    EXPECT_EQ(answers.cellHeightPixels, 17);
    EXPECT_EQ(choosePictureMode(std::nullopt, answers, false, ""), PictureMode::Kitty);
    answers.kittyGraphics = false;
    EXPECT_EQ(choosePictureMode(std::nullopt, answers, false, ""), PictureMode::Sixel);
    EXPECT_EQ(choosePictureMode(std::nullopt, answers, true, ""), PictureMode::Text);  // a multiplexer
    EXPECT_EQ(choosePictureMode(PictureMode::Braille, answers, false, ""), PictureMode::Braille);
    EXPECT_EQ(choosePictureMode(std::nullopt, TerminalAnswers{}, false, "iTerm.app"), PictureMode::Iterm);
    EXPECT_EQ(choosePictureMode(std::nullopt, TerminalAnswers{}, false, ""), PictureMode::Text);  // no answer
}

}  // namespace
}  // namespace lantern
