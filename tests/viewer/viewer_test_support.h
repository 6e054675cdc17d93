#pragma once
// Runs the viewer in-process on a TestPlatform whose book has an empty script for every
// page, "help" and "goto": the keys are typed ahead, the viewer runs until it ends or
// waits for a key none is left for, and the state it reached is kept for the test.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/key_script.h"
#include "platform/halt.h"
#include "support/test_platform.h"
#include "viewer/page_loop.h"

namespace lantern::testing {

struct ViewerRun {
    ViewerState state;
    std::optional<Halt> halt;  // nothing when the keys ran out
    std::vector<std::string> pagesOpened;  // every file opened for reading, in order

    // The names opened, joined by blanks: "0 1 help 1".
    std::string opened() const {
        std::string text;
        for (const std::string& name : pagesOpened) text += (text.empty() ? "" : " ") + name;
        return text;
    }
};

// Starts the viewer on platform and runs page cycles until it ends or the keys run out.
inline ViewerRun runViewer(Platform& platform) {
    Viewer viewer(platform);
    ViewerRun result;
    try {
        startUp(viewer);
        for (;;) showPage(viewer);
    } catch (const KeysRanOut&) {
    } catch (const Halt& halt) {
        result.halt = halt;
    }
    result.state = viewer.state;
    return result;
}

struct BookPlatform : TestPlatform {
    BookPlatform() { files.addEmptyBook(); }

    void typeKeys(std::string_view script) {
        std::string error;
        auto keys = parseKeyScript(script, error);
        ASSERT_TRUE(keys.has_value()) << error;
        for (const TypedKey& key : *keys) console.type(key);
    }

    ViewerRun run() {
        ViewerRun result = runViewer(platform);
        result.pagesOpened = files.opened;
        return result;
    }

    ViewerRun run(std::string_view keys) {
        typeKeys(keys);
        return run();
    }
};

}  // namespace lantern::testing
