#include "pc/text_mirror.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

// An index line as a book draws it: its digit in a box, then the words beside it, typed
// glyph by glyph; the next line below. Each line reads as one, and covers the pixels from
// its first glyph to the end of its last.
TEST(TextMirror, LinesJoinTheirPiecesAndSayWhereTheyLie) {
    TextMirror mirror;
    mirror.add(123, 44, 8, "1");
    mirror.add(150, 44, 8, "R");
    mirror.add(158, 44, 8, "e");
    mirror.add(174, 44, 16, "ad");  // a blank cell before it: a space
    mirror.add(123, 57, 8, "2");
    mirror.add(150, 57, 24, "  P");  // blanks at a piece's start read as one
    mirror.add(150, 44, 8, "X");     // drawn again at the same place: replaces the glyph

    const std::vector<TextMirror::Line> lines = mirror.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "1 Xe ad");
    EXPECT_EQ(lines[1].text, "2 P");
    EXPECT_EQ(lines[0].left, 123);
    EXPECT_EQ(lines[0].top, 44);
    EXPECT_EQ(lines[0].right, 189);
    EXPECT_EQ(lines[0].bottom, 51);
    EXPECT_EQ(lines[1].top, 57);
    EXPECT_EQ(lines[1].right, 173);

    mirror.clear();
    EXPECT_TRUE(mirror.lines().empty());
}

}  // namespace
}  // namespace lantern
