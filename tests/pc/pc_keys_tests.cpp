/*
 * Checks how a key press becomes the byte codes a PC program reads: keys without text give one
 * code or a zero followed by a second code, a letter alone gives nothing, and Ctrl+Pause raises
 * Ctrl-Break instead. It also checks how text is turned into code page 437, with characters that
 * page lacks dropped and broken UTF-8 skipped without losing what follows.
 */
#include "pc/pc_keys.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

using Codes = std::vector<uint8_t>;

// One row of the table: the key, its modifiers, the letter it carries (0 for keys without one) and
// the codes expected.
struct KeyCase {
    PcKey key;
    KeyModifiers modifiers;
    char letter;
    Codes codes;
};

TEST(PcKeys, KeysWithoutTextGiveTheirPcCodes) {
    // The three flags are given as shift, ctrl, alt, the same order the Ctrl+Pause test below
    // uses.
    const KeyModifiers none, shift{true, false, false}, ctrl{false, true, false}, alt{false, false, true};
    // Function keys step by modifier: F1 is 59, and shift, ctrl and alt add 25, 35 and 45, so
    // shift F6 is 59 + 5 + 25 = 89. Ctrl letters give their place in the alphabet, a 1 to z 26;
    // the alt letters pin both ends of each keyboard row.
    const KeyCase cases[] = {
        {PcKey::Enter, none, 0, {13}},         {PcKey::Escape, none, 0, {27}},
        {PcKey::Backspace, none, 0, {8}},      {PcKey::Tab, none, 0, {9}},
        {PcKey::Tab, shift, 0, {0, 15}},       {PcKey::F1, none, 0, {0, 59}},
        {PcKey::F10, none, 0, {0, 68}},        {PcKey::F11, none, 0, {0, 133}},
        {PcKey::F12, none, 0, {0, 134}},       {PcKey::F1, shift, 0, {0, 84}},
        {PcKey::F10, shift, 0, {0, 93}},       {PcKey::F1, ctrl, 0, {0, 94}},
        {PcKey::F10, ctrl, 0, {0, 103}},       {PcKey::F1, alt, 0, {0, 104}},
        {PcKey::F10, alt, 0, {0, 113}},        {PcKey::F6, shift, 0, {0, 89}},
        {PcKey::Home, none, 0, {0, 71}},       {PcKey::Up, none, 0, {0, 72}},
        {PcKey::PageUp, none, 0, {0, 73}},     {PcKey::Left, none, 0, {0, 75}},
        {PcKey::Right, none, 0, {0, 77}},      {PcKey::End, none, 0, {0, 79}},
        {PcKey::Down, none, 0, {0, 80}},       {PcKey::PageDown, none, 0, {0, 81}},
        {PcKey::Insert, none, 0, {0, 82}},     {PcKey::Delete, none, 0, {0, 83}},
        {PcKey::Letter, ctrl, 'a', {1}},       {PcKey::Letter, ctrl, 'z', {26}},
        {PcKey::Letter, alt, 'q', {0, 16}},    {PcKey::Letter, alt, 'p', {0, 25}},
        {PcKey::Letter, alt, 'a', {0, 30}},    {PcKey::Letter, alt, 'l', {0, 38}},
        {PcKey::Letter, alt, 'z', {0, 44}},    {PcKey::Letter, alt, 'm', {0, 50}},
        // A letter alone, and keys the PC has no code for, leave it to the text input.
        {PcKey::Letter, none, 'h', {}},        {PcKey::Letter, shift, 'h', {}},
        {PcKey::Other, ctrl, 0, {}},           {PcKey::Pause, none, 0, {}},
    };
    for (const KeyCase& c : cases) {
        const KeyPressCodes press = codesForKeyPress(c.key, c.modifiers, c.letter);
        EXPECT_EQ(press.codes, c.codes) << "key " << int(c.key) << " letter " << c.letter;
        // None of these presses, Ctrl+letter included, may count as Ctrl-Break.
        EXPECT_FALSE(press.ctrlBreak);
    }
}

TEST(PcKeys, CtrlPauseIsCtrlBreakWithoutCodes) {
    // Called without a letter, since Pause carries none.
    const KeyPressCodes press = codesForKeyPress(PcKey::Pause, {false, true, false});
    EXPECT_TRUE(press.ctrlBreak);
    EXPECT_TRUE(press.codes.empty());
}

TEST(PcKeys, TextBecomesCodePage437AndWhatItLacksIsDropped) {
    EXPECT_EQ(cp437FromUnicode(U'A'), 65);
    EXPECT_EQ(cp437FromUnicode(U'~'), 126);
    EXPECT_EQ(cp437FromUnicode(U'\u00C7'), 128);  // C cedilla, first of the upper half
    EXPECT_EQ(cp437FromUnicode(U'\u00E9'), 130);
    EXPECT_EQ(cp437FromUnicode(U'\u00A3'), 156);
    EXPECT_EQ(cp437FromUnicode(U'\u00A0'), 255);  // no-break space, the last
    EXPECT_EQ(cp437FromUnicode(U'\u20AC'), std::nullopt);  // euro sign
    EXPECT_EQ(cp437FromUnicode(U'\t'), std::nullopt);
    // Tab and 127 are rejected although both are below 128.
    EXPECT_EQ(cp437FromUnicode(127), std::nullopt);

    // The e acute gives 130 and the three-byte character after it has no code, so five codes come
    // back from seven characters' worth of bytes.
    EXPECT_EQ(codesForText("Jo \xC3\xA9\xE2\x82\xAC!"), (Codes{'J', 'o', ' ', 130, '!'}));
    // A broken sequence is skipped byte by byte; what follows it still counts.
    EXPECT_EQ(codesForText("a\xC3" "b\xE2\x82"), (Codes{'a', 'b'}));
    EXPECT_EQ(codesForText("\xF0\x9F\x98\x80x"), (Codes{'x'}));  // an emoji has no code
}

}  // namespace
}  // namespace lantern
