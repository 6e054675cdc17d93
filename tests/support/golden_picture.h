/*
 * Checks a rendered Bitmap against a PNG reference in one of two modes, picked only by whether the
 * environment variable is set. In the normal mode the reference is read, compared pixel by pixel
 * as lit or unlit, and its absence counts as a failure. A mismatch writes the actual picture next
 * to the reference, and a match deletes any such file left by an earlier run. The update mode
 * writes the reference and passes without comparing anything.
 */
#pragma once
// Pictures against their references in tests/golden: NAME.png, 1-bit. On a mismatch the
// actual picture is written beside the reference as NAME-ACTUAL.png; with
// LANTERN_UPDATE_GOLDEN=1 in the environment the reference is rewritten instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontends/headless/png_file.h"
#include "pc/bitmap.h"

namespace lantern::testing {

// Built from LANTERN_SOURCE_DIR rather than the working directory, so the references are found
// wherever the test binary runs.
inline const std::filesystem::path kGoldenFolder = std::filesystem::path(LANTERN_SOURCE_DIR) / "tests" / "golden";

inline int differingPixels(const Bitmap& a, const Bitmap& b) {
    // When the sizes differ, every pixel of a counts as different; for example, a 640x200 picture
    // against any other size gives 128000.
    if (a.width() != b.width() || a.height() != b.height()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += (a.get(x, y) != 0) != (b.get(x, y) != 0);
    return count;
}

inline ::testing::AssertionResult matchesGoldenPicture(const Bitmap& actual, const std::string& name) {
    const auto reference = kGoldenFolder / (name + ".png");
    const auto actualFile = kGoldenFolder / (name + "-ACTUAL.png");
    std::string error;
    // Only presence is tested, so any value turns on update mode, including "0" or an empty
    // string.
    if (std::getenv("LANTERN_UPDATE_GOLDEN") != nullptr) {
        if (!writeBitmapPng(reference, actual, error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess();
    }
    const auto expected = readBitmapPng(reference);
    if (!expected) return ::testing::AssertionFailure() << "no reference picture " << reference;
    const int differences = differingPixels(*expected, actual);
    if (differences == 0) {
        // On a match, an ACTUAL picture left from an earlier failing run is removed, so the one
        // found there always belongs to the last mismatch.
        std::filesystem::remove(actualFile);
        return ::testing::AssertionSuccess();
    }
    writeBitmapPng(actualFile, actual, error);
    return ::testing::AssertionFailure() << differences << " pixels differ from " << reference << "; see "
                                         << actualFile;
}

}  // namespace lantern::testing
