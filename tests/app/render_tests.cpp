// `lantern render` end to end: the real binary, a page script on disk, the PNG it writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frontends/headless/png_file.h"
#include "support/picture_checks.h"
#include "support/process.h"
#include "support/scratch_folder.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;

// Fixture on ScratchFolder whose SetUp writes book/tiny with CR LF line ends. Each test then runs
// the real binary with the scratch folder as its working directory.
class RenderCommandTest : public ScratchFolder {
protected:
    // Alias for the scratch folder's path, so the tests below read as plain paths relative to it.
    const fs::path& folder = folder_;

    void SetUp() override {
        fs::create_directories(folder / "book");
        // A line along the top, one pixel, and a long delay that must not really wait.
        write("book/tiny", "line\r\n0\r\n0\r\n9\r\n0\r\nfatbit\r\n5\r\n5\r\n1\r\n\r\ndelay\r\n60000\r\n");
    }
};

TEST_F(RenderCommandTest, DrawsTheScriptIntoAOneBitPng) {
    const ProcessResult result = runLantern("render book/tiny -o out.png", folder.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::optional<Bitmap> picture = readBitmapPng(folder / "out.png");
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width(), 640);
    ASSERT_EQ(picture->height(), 200);
    for (int x = 0; x <= 9; ++x) EXPECT_EQ(picture->get(x, 0), 1) << x;
    EXPECT_EQ(picture->get(5, 5), 1);
    // Ten pixels of the line (x 0 to 9 on row 0) plus the one fatbit pixel at (5, 5) make 11, so
    // nothing else on the screen may be lit.
    EXPECT_EQ(litCount(*picture), 11);
}

// Without -o the PNG takes the script's file name in the working directory (book/tiny gives
// tiny.png). --aspect turns the 200 rows into 480 and keeps the width at 640, so the line still
// ends at x 9.
TEST_F(RenderCommandTest, DefaultOutputIsTheFileNameHereAndAspectStretches) {
    const ProcessResult result = runLantern("render book/tiny --aspect", folder.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::optional<Bitmap> picture = readBitmapPng(folder / "tiny.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 640);
    EXPECT_EQ(picture->height(), 480);
    EXPECT_EQ(picture->get(9, 0), 1);
    EXPECT_EQ(picture->get(10, 0), 0);
}

// The index page is drawn inside the viewer's double frame; no page gets the menu bar.
TEST_F(RenderCommandTest, TheIndexPageComesInItsFrameAndNoPageUnderTheMenuBar) {
    write("book/goto", "");
    write("book/7", "");
    ASSERT_EQ(runLantern("render book/goto -o goto.png", folder.string()).exitCode, 0);
    ASSERT_EQ(runLantern("render book/7 -o 7.png", folder.string()).exitCode, 0);
    const std::optional<Bitmap> index = readBitmapPng(folder / "goto.png");
    const std::optional<Bitmap> page = readBitmapPng(folder / "7.png");
    ASSERT_TRUE(index.has_value() && page.has_value());
    // Two one-pixel outlines: the outer 640 by 200 gives 2 * 640 + 2 * 198 = 1676, and the inner
    // from (6, 3) to (633, 196), 628 by 194, gives 2 * 628 + 2 * 192 = 1640.
    EXPECT_EQ(litCount(*index), 2 * (640 + 198) + 2 * (628 + 192));
    // The outer frame's opposite corners and the inner frame's opposite corners.
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 199}, {6, 3}, {633, 196}}) EXPECT_EQ(index->get(x, y), 1);
    // An empty numbered page draws nothing at all, so no menu bar is lit.
    EXPECT_EQ(litCount(*page), 0);
}

TEST_F(RenderCommandTest, MissingOrUnreadableScriptIsOneLineAndExitOne) {
    const ProcessResult missing = runLantern("render book/nope -o out.png", folder.string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.output, "lantern: cannot read 'book/nope': No such file or directory\n");
    EXPECT_FALSE(fs::exists(folder / "out.png"));

    // A trailing slash is refused as a usage error (exit 2), while book/. is tried as a file and
    // fails to read (exit 1).
    const ProcessResult folderGiven = runLantern("render book/ -o out.png", folder.string());
    EXPECT_EQ(folderGiven.exitCode, 2);

    const ProcessResult directory = runLantern("render book/. -o out.png", folder.string());
    EXPECT_EQ(directory.exitCode, 1);
    EXPECT_NE(directory.output.find("lantern: cannot read 'book/.'"), std::string::npos);
}

TEST_F(RenderCommandTest, BadArgumentsGiveUsageAndExitTwo) {
    // Missing script, -o without a value, an unknown option, two scripts, and -o given twice.
    for (const char* arguments : {"render", "render book/tiny -o", "render book/tiny --frobnicate",
                                  "render book/tiny book/tiny", "render -o a.png -o b.png book/tiny"}) {
        const ProcessResult result = runLantern(arguments, folder.string());
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_NE(result.output.find("usage: lantern render SCRIPT"), std::string::npos) << arguments;
    }
}

}  // namespace
}  // namespace lantern::testing
