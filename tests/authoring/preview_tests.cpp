// lantern preview without its window: the picture, the page turns and the save watch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "authoring/preview.h"
#include "support/process.h"
#include "support/scratch_folder.h"

namespace lantern {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using Preview = testing::ScratchFolder;

TEST_F(Preview, NumberedPageIsShownUnderTheMenuBarWithItsFindings) {
    write("7", "line\r\n0\r\n190\r\n639\r\n190\r\nDraw\r\n");
    const PreviewPicture picture = drawPreview(folder_, "7", "book/7");
    EXPECT_TRUE(picture.failure.empty());
    ASSERT_EQ(picture.findings.size(), 1u);
    EXPECT_EQ(formatFinding(picture.findings[0]).substr(0, 16), "book/7:6:1: warn");
    // The menu bar is drawn over the script's line at row 190: black inside its frame.
    EXPECT_EQ(picture.screen.get(639, 190), 1);
    EXPECT_EQ(picture.screen.get(40, 188), 0);
    // NEXT (item 3) is highlighted: its bar is lit where no letter is.
    EXPECT_EQ(picture.screen.get(163, 189), 1);
}

// A save between the check and the drawing must not put the findings of one text beside
// the picture of another: the picture is of the bytes checked, not of the file now.
TEST_F(Preview, ThePictureIsOfTheBytesThatWereChecked) {
    write("7", "line\r\n0\r\n100\r\n639\r\n100\r\n");  // saved since: a line at row 100
    const PreviewPicture picture = drawPreview(folder_, "7", "line\r\n0\r\n50\r\n639\r\n50\r\nDraw\r\n", "7");
    EXPECT_EQ(picture.screen.get(320, 50), 1);
    EXPECT_EQ(picture.screen.get(320, 100), 0);
    ASSERT_EQ(picture.findings.size(), 1u);  // of the bytes checked: "Draw"
    EXPECT_EQ(picture.findings[0].line, 6);
}

TEST_F(Preview, HelpPageHasNoMenuBarAndMissingScriptFails) {
    write("help", "line\r\n0\r\n190\r\n639\r\n190\r\n");
    const PreviewPicture help = drawPreview(folder_, "help", "help");
    EXPECT_EQ(help.screen.get(40, 190), 1);
    EXPECT_EQ(help.screen.get(40, 187), 0);

    const PreviewPicture missing = drawPreview(folder_, "goto", "goto");
    EXPECT_EQ(missing.failure, "cannot read goto: No such file or directory");
}

// A script replaced by a folder (or unreadable) is a failure that says why, not the end
// of the preview.
TEST_F(Preview, AnUnreadableScriptIsAFailureThatSaysWhy) {
    fs::create_directory(folder_ / "12");
    EXPECT_EQ(drawPreview(folder_, "12", "book/12").failure, "cannot read book/12: Is a directory");
    write("13", "mainrect\r\n");
    fs::permissions(folder_ / "13", fs::perms::none);
    if (::geteuid() != 0) {
        EXPECT_EQ(drawPreview(folder_, "13", "13").failure, "cannot read 13: Permission denied");
    }
    fs::permissions(folder_ / "13", fs::perms::owner_all);
}

TEST(PreviewPages, NeighboursOfNumberedPagesOnly) {
    EXPECT_EQ(neighbourPage("5", 1), "6");
    EXPECT_EQ(neighbourPage("5", -1), "4");
    EXPECT_EQ(neighbourPage("0", -1), std::nullopt);
    EXPECT_EQ(neighbourPage("help", 1), std::nullopt);
    EXPECT_EQ(neighbourPage("05", 1), std::nullopt);
}

TEST_F(Preview, WatchSeesEachSaveOnce) {
    write("3", "mainrect\r\n");
    FileWatch watch(folder_ / "3");
    EXPECT_FALSE(watch.changed());
    write("3", "mainrect\r\nmainrect\r\n");
    EXPECT_TRUE(watch.changed());
    EXPECT_FALSE(watch.changed());
    fs::remove(folder_ / "3");
    EXPECT_TRUE(watch.changed());
}

TEST_F(Preview, CommandRefusesWhatItCannotShow) {
    EXPECT_EQ(testing::runLantern("preview").exitCode, 2);
    const auto missing = testing::runLantern("preview " + (folder_ / "nothing").string());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_THAT(missing.output, HasSubstr("cannot read"));
}

}  // namespace
}  // namespace lantern
