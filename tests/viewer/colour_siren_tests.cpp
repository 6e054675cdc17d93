#include "viewer/colour_siren.h"

#include <gtest/gtest.h>

#include "frontends/headless/virtual_speaker.h"
#include "viewer_test_support.h"

namespace lantern::testing {
namespace {

constexpr std::string_view kToColour = "Left Left Left Enter ";

struct PaletteLog : DisplayListener {
    std::vector<int> colours;
    void paletteChanged(int entry, int colour) override {
        EXPECT_EQ(entry, 0);
        colours.push_back(colour);
    }
    void modeChanged(bool) override {}
};

struct DialogCase {
    std::string keys;
    std::vector<int> palette;  // every SetPalette of the dialogs, in order, after start-up's white
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << '"' << c.keys << '"'; }

class ColourDialog : public ::testing::TestWithParam<DialogCase> {};

TEST_P(ColourDialog, StepsPaletteEntryZeroAfterEveryKey) {
    BookPlatform book;
    PaletteLog log;
    book.graphics.setDisplayListener(&log);
    const ViewerRun run = book.run(std::string(kToColour) + GetParam().keys);
    EXPECT_FALSE(run.halt.has_value());
    EXPECT_EQ(log.colours, GetParam().palette);
    if (!log.colours.empty()) {
        EXPECT_EQ(run.state.paletteColour, log.colours.back());
        EXPECT_EQ(book.graphics.displayColour(), log.colours.back());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Viewer, ColourDialog,
    ::testing::Values(
        DialogCase{"Down Down Up Enter", {15, 1, 2, 1, 1}},
        DialogCase{"Up Enter", {15, 15, 15}},
        DialogCase{"Up Up Down Down Down Esc", {15, 15, 14, 15, 0, 1, 1}},
        // Not upper-cased: "H" and "P" are Up and Down, "h" and "p" change nothing.
        DialogCase{"H P P h p x Enter", {15, 15, 0, 1, 1, 1, 1, 1}},
        // A scan code of 13 after a 0 closes the dialog too.
        DialogCase{"Down #0 #13", {15, 1, 1}},
        // The next dialog starts from the colour the last one left.
        DialogCase{"Down Enter Enter Down Enter", {15, 1, 1, 2, 2}}));

TEST(ColourDialog, PutsTheSavedAreaBackTwoPixelsDownAndRight) {
    BookPlatform book;
    Viewer viewer(book.platform);
    startUp(viewer);
    book.graphics.putPixel(100, 90, 1);
    book.console.type(kKeyEnter);
    colourDialog(viewer);
    const Bitmap& screen = book.graphics.screen();
    EXPECT_EQ(screen.get(102, 92), 1);
    EXPECT_EQ(screen.get(100, 90), 0);
    EXPECT_EQ(screen.get(94, 87), 1);  // the thick frame outside the restored area
    EXPECT_EQ(viewer.state.lastKey, kKeyEnter);
}

TEST(ColourDialog, CtrlBreakInTheDialogEndsWith255) {
    BookPlatform book;
    const ViewerRun run = book.run(std::string(kToColour) + "Down CtrlBreak Enter");
    ASSERT_TRUE(run.halt.has_value());
    EXPECT_EQ(run.halt->exitCode, 255);
    EXPECT_EQ(run.state.paletteColour, 1);
}

struct ToneLog : SpeakerObserver {
    int tones = 0;
    int stops = 0;
    std::vector<uint16_t> firstTones;
    uint64_t delayed_ms = 0;
    void delayed(uint16_t delay_ms) override { delayed_ms += delay_ms; }
    void toneStarted(uint16_t frequency_hz) override {
        if (firstTones.size() < 2) firstTones.push_back(frequency_hz);
        ++tones;
    }
    void toneStopped() override { ++stops; }
};

TEST(Siren, FallsFrom3000To750ThenBurstsAndFallsSilent) {
    BookPlatform book;
    ToneLog log;
    book.speaker.setObserver(&log);
    book.run("Left Left Left Left Enter");
    // The burst's values below 19 Hz leave the tone sounding and start nothing.
    RandomSource sameSequence;
    int audibleBurstTones = 0;
    for (int i = 0; i < kSirenBurstTones; ++i) audibleBurstTones += sameSequence.next(4000) >= kLowestAudibleHz;
    EXPECT_EQ(log.tones, 2251 + audibleBurstTones);
    EXPECT_EQ(log.firstTones, (std::vector<uint16_t>{3000, 2999}));
    EXPECT_EQ(log.delayed_ms, 2251u * 3);
    EXPECT_EQ(log.stops, 1);
    EXPECT_EQ(book.speaker.currentFrequency_hz(), 0);
    // The burst takes audible virtual time: a few tenths of a second.
    const uint64_t burst_us = book.speaker.now_us() - 2251u * (3000 + kToneChange_us);
    EXPECT_GT(burst_us, 200'000u);
    EXPECT_LT(burst_us, 1'000'000u);
}

}  // namespace
}  // namespace lantern::testing
