#include "authoring/pixel_origins.h"

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

namespace lantern {
namespace {

TEST(PixelOrigins, APixelBelongsToTheLastCommandThatChangedIt) {
    testing::TestFolder book;
    // Line 2: a line across row 100; line 7: a circle; line 11: a rectangle whose left edge
    // lies where nothing was.
    const std::string script = "mainrect\rline\r0\r100\r639\r100\rcircle\r320\r60\r20\rrectangle\r290\r60\r299\r70\r";
    const PixelOrigins origins = PixelOrigins::of(book.path(), "5", script);
    const struct {
        int x, y;
        std::optional<int> line;
        std::string keyword;
    } cases[] = {
        {200, 100, 2, "line"}, {300, 60, 7, "circle"}, {290, 65, 11, "rectangle"},
        {0, 0, 1, "mainrect"}, {320, 150, {}, ""},     {700, 10, {}, ""},
        {-1, -1, {}, ""},      {320, 190, {}, ""},  // the menu bar is there before any command
    };
    for (const auto& c : cases) {
        const std::optional<DrawnBy> drawnBy = origins.at(c.x, c.y);
        ASSERT_EQ(drawnBy.has_value(), c.line.has_value()) << c.x << ", " << c.y;
        if (!drawnBy) continue;
        EXPECT_EQ(drawnBy->line, *c.line) << c.x << ", " << c.y;
        EXPECT_EQ(drawnBy->keyword, c.keyword);
    }
    EXPECT_EQ(describeDrawnBy("book/5", {12, "rectangle"}), "book/5:12: rectangle");
}

}  // namespace
}  // namespace lantern
