// A page on the screen as the viewer shows it: the menu bar under a numbered page, the
// index page inside its double frame, the help page bare.

#include "viewer/page_presenter.h"

#include <gtest/gtest.h>

#include "support/golden_picture.h"
#include "support/picture_checks.h"
#include "support/test_platform.h"
#include "viewer/menu_bar.h"

namespace lantern::testing {
namespace {

// Page 53 (ORDER in place of SOUND) with NEXT highlighted, as the reader first sees it.
TEST(PagePresenter, ANumberedPageLiesUnderTheMenuBar) {
    TestPlatform test;
    test.addScript("53", "line\n0\n190\n639\n190\n");
    Viewer viewer(test.platform);
    viewer.state.currentPage = 53;
    presentPage(viewer, "53", MenuBar::Shown);
    highlightMenuItem(viewer);
    EXPECT_TRUE(matchesGoldenPicture(test.graphics.screen(), "menu_bar"));
}

// The index script floods the band between the two frames: they are drawn before it.
TEST(PagePresenter, TheIndexPageIsDrawnInsideItsFrameAndHelpBare) {
    TestPlatform test;
    test.addScript("goto", "flood\n3\n1\n");
    test.addScript("help", "line\n0\n190\n639\n190\n");
    Viewer viewer(test.platform);
    presentPage(viewer, "goto", MenuBar::Shown);
    const Bitmap& screen = test.graphics.screen();
    EXPECT_EQ(litCount(screen, 0, 0, 639, 2), 640 * 3);
    EXPECT_EQ(litCount(screen, 7, 4, 632, 195), 0);  // inside the inner frame; no menu bar

    presentPage(viewer, "help", MenuBar::Shown);
    EXPECT_EQ(litCount(screen), 640);  // the script's line and nothing of a bar
}

}  // namespace
}  // namespace lantern::testing
