// The bundled book passes its own authors' check.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "authoring/check.h"

namespace lantern {
namespace {

TEST(BundledBook, ChecksCleanButForItsLessonOnTheRegion) {
    const std::filesystem::path book = std::filesystem::path(LANTERN_SOURCE_DIR) / "book";
    const BookFindings whole = checkBookFolder(book, "");
    EXPECT_TRUE(whole.findings.empty());
    ASSERT_TRUE(whole.book);

    std::vector<std::string> findings;
    for (const std::string& name : bookPageNames(whole.book->layout)) {
        std::ifstream in(book / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const Finding& finding : checkScript(name, bytes, isShownWithMenuBar(name)))
            findings.push_back(finding.file + ": " + finding.message);
    }
    // Page 52 teaches that the region lives on from page to page: its "KY" without a "KB"
    // of its own is the lesson, and the check rightly names it.
    EXPECT_THAT(findings, ::testing::ElementsAre(::testing::StartsWith("52: \"KY\" before any \"KB\"")));
}

}  // namespace
}  // namespace lantern
