#include "language_server/page_text.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

constexpr auto kUtf16 = PositionEncoding::Utf16;
constexpr auto kUtf8 = PositionEncoding::Utf8;

TEST(PageText, BoxDrawingCharactersAreOneByteEachInThePage) {
    // "╔═╗" is three characters of code page 437, three UTF-16 units and nine UTF-8 bytes.
    const PageText text("text\r\n\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97x\r\n~");
    EXPECT_EQ(text.bytes(), "text\r\n\xC9\xCD\xBBx\r\n~");
    EXPECT_EQ(utf8FromPageBytes(text.bytes()), "text\r\n\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97x\r\n~");
    const size_t x = text.bytes().find("x\r");
    EXPECT_EQ(text.positionOf(x, kUtf16), (TextPosition{1, 3}));
    EXPECT_EQ(text.positionOf(x, kUtf8), (TextPosition{1, 9}));
    EXPECT_EQ(text.offsetOf({1, 3}, kUtf16), x);
    EXPECT_EQ(text.offsetOf({1, 9}, kUtf8), x);
    // The check counts the column in bytes: column 4 of line 2 is the "x".
    EXPECT_EQ(text.positionOfFinding(2, 4, kUtf16), (TextPosition{1, 3}));
    EXPECT_EQ(text.positionOfFinding(2, 4, kUtf8), (TextPosition{1, 9}));
}

TEST(PageText, LinesEndAtCarriageReturnLineFeedOrEitherAlone) {
    const PageText text("a\rbb\r\ncc\ndd\r\r\n");
    ASSERT_EQ(text.lineCount(), 6u);
    const char* lines[] = {"a", "bb", "cc", "dd", "", ""};
    for (int line = 0; line < 6; ++line) EXPECT_EQ(text.lineBytes(line), lines[line]) << line;
    EXPECT_EQ(text.positionOf(text.bytes().find("cc"), kUtf16), (TextPosition{2, 0}));
    EXPECT_EQ(text.positionOfFinding(4, 1, kUtf16), (TextPosition{3, 0}));
    // A place past a line's end is its end; a line past the last is the end of the text.
    EXPECT_EQ(text.offsetOf({1, 50}, kUtf16), text.bytes().find("\r\ncc"));
    EXPECT_EQ(text.offsetOf({40, 0}, kUtf16), text.bytes().size());
    EXPECT_EQ(text.positionOfFinding(1, 99, kUtf16), (TextPosition{0, 1}));
}

TEST(PageText, CharactersTheCodePageLacksKeepTheirWidth) {
    // U+1F600 is two UTF-16 units and four UTF-8 bytes; "é" is in the code page (0x82).
    const PageText text("\xF0\x9F\x98\x80\xC3\xA9z");
    EXPECT_EQ(text.bytes(), "?\x82z");
    EXPECT_EQ(text.positionOf(2, kUtf16), (TextPosition{0, 3}));
    EXPECT_EQ(text.positionOf(2, kUtf8), (TextPosition{0, 6}));
    // Half a surrogate pair is the character's start.
    EXPECT_EQ(text.offsetOf({0, 1}, kUtf16), 0u);
    EXPECT_EQ(text.offsetOf({0, 2}, kUtf16), 1u);
}

}  // namespace
}  // namespace lantern
