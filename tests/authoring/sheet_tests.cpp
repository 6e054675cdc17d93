// lantern sheet: a tiny book drawn page after page into one labelled picture.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "authoring/contact_sheet.h"
#include "frontends/headless/png_file.h"
#include "support/golden_picture.h"
#include "support/picture_checks.h"
#include "support/process.h"
#include "support/scratch_folder.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Where the top-left pixel of the tile of the page at this index lies in the sheet.
struct TileCorner {
    int x;
    int y;
};
TileCorner tileCorner(int index) {
    // The margin, the label row of 12 and the tile's one-pixel frame; tiles 658 apart.
    return {8 + 1 + index * 658, 8 + 12 + 1};
}

class Sheet : public testing::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // Page 0 sets the screen region; page 1 blanks it without setting its own.
        write("0", "KB\r\n0\r\n0\r\n639\r\n186\r\nbigtext\r\nC\r\n5\r\n320\r\n90\r\nZero\r\n");
        write("1", "mainrect\r\nKY\r\nline\r\n0\r\n100\r\n639\r\n100\r\n");
        write("2", "draw\r\n0\r\n0\r\n639\r\n186\r\n\r\n");
        write("help", "bigtext\r\nC\r\n2\r\n320\r\n50\r\nHelp\r\n");
        write("goto", "flood\r\n3\r\n1\r\n");
    }
};

TEST_F(Sheet, TinyBookGivesOneRowOfFiveTiles) {
    const fs::path output = folder_ / "out.png";
    const auto result = testing::runLantern("sheet " + folder_.string() + " -o " + output.string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const auto picture = readBitmapPng(output);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 8 + 5 * 658 - 16 + 8);
    EXPECT_EQ(picture->height(), 8 + 12 + 202 + 8);
    EXPECT_EQ(picture->width(), sheetWidth(5));
    EXPECT_EQ(picture->height(), sheetHeight(5));
}

TEST_F(Sheet, StateGoesOnFromPageToPageAsInTheViewer) {
    const std::vector<std::string> names = sheetPageNames(folder_, classicBook());
    EXPECT_THAT(names, ElementsAre("0", "1", "2", "help", "goto"));
    const ContactSheet sheet = makeContactSheet(folder_, names);
    EXPECT_TRUE(sheet.failures.empty());
    const Bitmap& p = sheet.picture;

    // Page 1's "KY" blanks the region of page 0: its frame's top edge is gone, its line stays.
    const TileCorner one = tileCorner(1);
    EXPECT_EQ(p.get(one.x + 320, one.y + 0), 0);
    EXPECT_EQ(p.get(one.x + 320, one.y + 100), 1);
    // The menu bar's rows are not part of a page: the line of page 2 ends at row 186.
    const TileCorner two = tileCorner(2);
    EXPECT_EQ(p.get(two.x + 639, two.y + 186), 1);
    EXPECT_EQ(p.get(two.x + 639, two.y + 187), 0);
    // "goto" is drawn inside the viewer's double frame: its flood fills between the two.
    const TileCorner index = tileCorner(4);
    EXPECT_EQ(p.get(index.x + 3, index.y + 1), 1);
    EXPECT_EQ(p.get(index.x + 320, index.y + 100), 0);
    EXPECT_TRUE(testing::matchesGoldenPicture(p, "sheet"));
}

TEST_F(Sheet, MissingPageGetsATileAndTheSheetIsStillWritten) {
    fs::remove(folder_ / "1");
    const fs::path output = folder_ / "out.png";
    const auto result = testing::runLantern("sheet -o " + output.string(), folder_.string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.output, HasSubstr("no page script \"1\""));
    ASSERT_TRUE(fs::exists(output));

    const ContactSheet sheet = makeContactSheet(folder_, sheetPageNames(folder_, classicBook()));
    ASSERT_EQ(sheet.failures.size(), 1u);
    // The tile of page 1 says so in its middle row of text.
    const TileCorner one = tileCorner(1);
    EXPECT_GT(testing::litCount(sheet.picture, one.x, one.y + 96, one.x + 639, one.y + 103), 0);
}

}  // namespace
}  // namespace lantern
