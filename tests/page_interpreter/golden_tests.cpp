// Whole scripts against reference pictures: the rasteriser's exact pixels are pinned, so
// any change to them shows here (see support/golden_picture.h for updating them).

#include <gtest/gtest.h>

#include <string>

#include "frontends/headless/headless_platform.h"
#include "host/directory_files.h"
#include "support/golden_picture.h"
#include "viewer/page_presenter.h"

namespace lantern::testing {
namespace {

class GoldenPicture : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenPicture, ScriptDrawsItsReferencePicture) {
    const std::string name = GetParam();
    DirectoryFiles files(kGoldenFolder);
    HeadlessPlatform headless(files);
    Viewer viewer(headless.platform);
    presentPage(viewer, name + ".page", MenuBar::Hidden);
    EXPECT_TRUE(matchesGoldenPicture(headless.graphics.screen(), name));
}

INSTANTIATE_TEST_SUITE_P(Scripts, GoldenPicture,
                         ::testing::Values("lines", "curves", "fills", "text", "regions"));

}  // namespace
}  // namespace lantern::testing
