#pragma once
// The platform of one fuzzer run. The graphics service, whose screen is most of a
// platform's cost, is made once per process and started afresh (initGraph: screen
// cleared, every setting at its default) for each run, as the viewer starts it; console,
// speaker, printer and random numbers are made new, so no run leaves anything to the next.

#include "frontends/headless/headless_platform.h"
#include "support/test_platform.h"

namespace lantern::fuzzing {

// One of a few graphics services kept for the process's runs (slot: which one).
inline Graphics& reusedGraphics(int slot) {
    static Graphics* const kept[] = {new Graphics, new Graphics};
    Graphics& graphics = *kept[slot];
    graphics.setDisplayListener(nullptr);
    startAsTheViewerDoes(graphics);
    return graphics;
}

struct FuzzPlatform {
    explicit FuzzPlatform(Files& files, int slot = 0)
        : graphics(reusedGraphics(slot)), platform{graphics, console, speaker, printer, files, random} {}

    Graphics& graphics;
    HeadlessConsole console;
    VirtualSpeaker speaker;
    testing::RecordingPrinter printer;
    RandomSource random;
    Platform platform;
};

}  // namespace lantern::fuzzing
