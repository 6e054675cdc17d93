// Whole scripts against reference pictures: the rasteriser's exact pixels are pinned, so
// any change to them shows here. On a mismatch the actual picture is written beside the
// reference as NAME-ACTUAL.png; LANTERN_UPDATE_GOLDEN=1 rewrites the references instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontends/headless/headless_platform.h"
#include "frontends/headless/png_file.h"
#include "viewer/page_presenter.h"

namespace lantern {
namespace {

const std::filesystem::path kGoldenFolder = std::filesystem::path(LANTERN_SOURCE_DIR) / "tests" / "golden";

int differingPixels(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.get(x, y) != b.get(x, y);
    return count;
}

class GoldenPicture : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenPicture, ScriptDrawsItsReferencePicture) {
    const std::string name = GetParam();
    DirectoryFiles files(kGoldenFolder);
    HeadlessPlatform headless(files);
    Viewer viewer(headless.platform);
    presentPage(viewer, name + ".page", MenuBar::Hidden);
    const Bitmap& actual = headless.graphics.screen();
    const auto reference = kGoldenFolder / (name + ".png");
    const auto actualFile = kGoldenFolder / (name + "-ACTUAL.png");
    std::string error;

    if (std::getenv("LANTERN_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(writeBitmapPng(reference, actual, error)) << error;
        return;
    }
    const auto expected = readBitmapPng(reference);
    ASSERT_TRUE(expected.has_value()) << "no reference picture " << reference;
    const int differences = differingPixels(*expected, actual);
    if (differences == 0) {
        std::filesystem::remove(actualFile);
        return;
    }
    writeBitmapPng(actualFile, actual, error);
    ADD_FAILURE() << differences << " pixels differ from " << reference << "; see " << actualFile;
}

INSTANTIATE_TEST_SUITE_P(Scripts, GoldenPicture,
                         ::testing::Values("lines", "curves", "fills", "text", "regions"));

}  // namespace
}  // namespace lantern
