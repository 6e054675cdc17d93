#pragma once
// A page-script interpreter on an in-memory platform: scripts by name, the state that
// lives across pages, and ways to look at the screen.

#include <gtest/gtest.h>

#include <string>

#include "page_interpreter/interpreter_state.h"
#include "page_interpreter/page_script.h"
#include "support/picture_checks.h"
#include "support/test_platform.h"

namespace lantern::testing {

class InterpreterTest : public ::testing::Test {
protected:
    TestPlatform test;
    InterpreterState state;

    // Runs lines joined by '\n', written with CR LF line ends, as the page `name`.
    void run(const std::string& lines, const std::string& name = "1") {
        test.addScript(name, lines);
        runNamed(name);
    }
    // Runs a script of exactly these bytes.
    void runBytes(const std::string& bytes, const std::string& name = "1") {
        test.files.files[name] = bytes;
        runNamed(name);
    }
    void runNamed(const std::string& name) {
        state.pageFile.name = name;
        runPageScript(test.platform, state);
    }

    const Bitmap& screen() const { return test.graphics.screen(); }
    bool lit(int x, int y) const { return screen().get(x, y) != 0; }
    // Lit pixels in the rectangle x1..x2, y1..y2 (inclusive, cut to the screen).
    int litCount(int x1 = 0, int y1 = 0, int x2 = kScreenWidth - 1, int y2 = kScreenHeight - 1) const {
        return testing::litCount(screen(), x1, y1, x2, y2);
    }
    // Whether every pixel of the rectangle has the value.
    bool allAre(int x1, int y1, int x2, int y2, bool value) const {
        return litCount(x1, y1, x2, y2) == (value ? (x2 - x1 + 1) * (y2 - y1 + 1) : 0);
    }
};

}  // namespace lantern::testing
