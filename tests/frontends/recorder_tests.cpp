#include "frontends/headless/recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frontends/headless/headless_play.h"
#include "frontends/headless/key_script.h"
#include "frontends/headless/png_file.h"
#include "frontends/headless/wav_file.h"
#include "support/golden_picture.h"
#include "support/scratch_folder.h"
#include "support/test_platform.h"

namespace lantern {
namespace {

using testing::MemoryFiles;
using testing::RecordingPrinter;

std::vector<TypedKey> keys(std::string_view script) {
    std::string error;
    return *parseKeyScript(script, error);
}

struct Book {
    MemoryFiles files;
    RecordingPrinter printer;
    Book() { files.addEmptyBook(); }
    PlayResult play(PlayOptions options) {
        options.keepTrace = true;
        return playHeadless(options, files, printer);
    }
};

TEST(Recorder, TracesPagesKeysPaletteModeAndExit) {
    Book book;
    book.files.files["1"] = "delay\r\n20\r\n";
    const PlayResult result = book.play({keys("Enter Left Left Left Enter Down Esc Esc"), {}, {}, {}, {}});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.trace,
              "palette 0 15\nmode graphics\npage 0\nkey 13\npage 1\ndelay 20\n"
              "key 0\nkey 75\nkey 0\nkey 75\nkey 0\nkey 75\nkey 13\n"
              "key 0\nkey 80\npalette 0 1\nkey 27\npalette 0 1\n"
              "page 1\ndelay 20\nkey 27\nmode text\nexit 0\n");
}

TEST(Recorder, KeysRunningOutSayWhereTheProgramWaited) {
    Book book;
    PlayResult result = book.play({keys("Enter F1"), {}, {}, {}, {}});
    EXPECT_EQ(result.exitCode, kKeysRanOutExitCode);
    EXPECT_EQ(result.stoppedAt, "page help");

    // Page 53, ORDER, and the printer question on the text screen.
    result = book.play({keys("Right Right Right Enter 0 Right Enter"), {}, {}, {}, {}});
    EXPECT_EQ(result.exitCode, kKeysRanOutExitCode);
    EXPECT_EQ(result.stoppedAt, "the text screen");
}

// The order form's questions on the text screen, an answer half typed, the cursor after it.
TEST(Recorder, TheTextScreenIsPicturedWithItsCursor) {
    Book book;
    const testing::TestFolder folder;
    const PlayResult result =
        book.play({keys("Right Right Right Enter 0 Right Enter y \"Ada L\""), {}, folder / "last.png", {}, {}});
    EXPECT_EQ(result.stoppedAt, "the text screen");
    const auto last = readBitmapPng(folder / "last.png");  // light grey reads back as lit
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(testing::matchesGoldenPicture(*last, "text_screen"));
}

TEST(Recorder, TracesPrintedLinesAndTheRefusalEndsIt) {
    Book book;
    book.printer.failAtLine = 2;
    book.printer.failWith = 159;
    const PlayResult result =
        book.play({keys("Right Right Right Enter 0 Right Enter y Enter Enter Enter Enter Enter Enter 3"), {}, {}, {}, {}});
    EXPECT_EQ(result.exitCode, 159);
    EXPECT_EQ(result.consoleText, "Runtime error 159 at 0000:0000.");
    const std::string tail = "key 51\nprint                            Order form\n"
                             "print                          QUILLMORE WORKS\nexit 159\n";
    ASSERT_GE(result.trace.size(), tail.size());
    EXPECT_EQ(result.trace.substr(result.trace.size() - tail.size()), tail);
}

TEST(Recorder, ScreensAreNumberedInColourAndTheLastIsKept) {
    Book book;
    const testing::TestFolder folder;
    const PlayResult result =
        book.play({keys("Left Left Left Enter Down Enter"), folder / "shots", folder / "last.png", {}, {}});
    EXPECT_EQ(result.exitCode, kKeysRanOutExitCode);
    // One picture a key the reader would wait for (the scan code after a 0 comes at once):
    // four in the menu, two in the colour dialog, and page 0 again.
    for (const char* name : {"0001.png", "0004.png", "0005.png", "0007.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / "shots" / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(folder / "shots" / "0008.png"));
    const auto last = readBitmapPng(folder / "last.png");
    ASSERT_TRUE(last.has_value());
    // Lit pixels are blue now (colour 1): darker than half, so read back as unlit.
    EXPECT_EQ(last->get(0, 187), 0);
}

TEST(Recorder, TheSirenSoundsForAboutSevenSecondsInTheWav) {
    Book book;
    const testing::TestFolder folder;
    const PlayResult result =
        book.play({keys("Right Right Right Right Enter"), {}, {}, folder / "trace", folder / "siren.wav"});
    EXPECT_EQ(result.exitCode, kKeysRanOutExitCode);
    // The trace goes to its file as it happens, line for line what the run kept.
    std::ifstream trace(folder / "trace", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(trace)), {}), result.trace);
    EXPECT_GT(result.trace.size(), 20000u);
    const auto bytes = std::filesystem::file_size(folder / "siren.wav");
    // 2251 steps of 3 ms and the tone changes' own time, at 22050 samples a second.
    EXPECT_GT(bytes, 44u + 22050u * 7);
    EXPECT_LT(bytes, 44u + 22050u * 8);
}

// Keys read from a script as the program wants them, a byte at a time, play as the same keys
// typed ahead: the same trace and end, a Ctrl-Break among them (which the program meets at
// its next write, with the keys typed ahead) included.
TEST(Recorder, KeysReadAsWantedPlayAsTypedAhead) {
    for (const char* script : {"Enter Left Left Left Enter Down Esc Esc", "Enter CtrlBreak Esc", "Enter F1",
                               "Right Right Right Enter 0 Right Enter y \"Jo\" CtrlBreak \"Smith\" Enter",
                               "Right Right Right Enter 0 Right Enter y \"Jo\" Enter CtrlBreak",
                               "Right Right Right Enter 0 Right Enter y \"Jo\" Enter \"1 Road\" Enter Enter Enter "
                               "Enter Enter 3 Esc"}) {
        const testing::TestFolder folder;
        Book ahead;
        const PlayResult typed = ahead.play({keys(script), {}, folder / "ahead.png", {}, {}});
        Book asWanted;
        std::string_view rest = script;
        KeyScriptReader reader([&rest](char* buffer, size_t, std::string&) -> size_t {
            if (rest.empty()) return 0;
            buffer[0] = rest[0];
            rest.remove_prefix(1);
            return 1;
        });
        PlayOptions options;
        options.screenFile = folder / "as-wanted.png";
        options.moreKeys = &reader;
        const PlayResult played = asWanted.play(options);
        EXPECT_EQ(played.exitCode, typed.exitCode) << script;
        EXPECT_EQ(folder.read("as-wanted.png"), folder.read("ahead.png")) << script;
        EXPECT_EQ(played.trace, typed.trace) << script;
        EXPECT_EQ(played.stoppedAt, typed.stoppedAt) << script;
        EXPECT_EQ(asWanted.printer.lines, ahead.printer.lines) << script;
    }
}

// A token not understood, met as the run goes, ends the run there with 2 and says which.
TEST(Recorder, ATokenNotUnderstoodStopsTheRunWhereItIsMet) {
    Book book;
    const std::string script = "Enter\nRight\nEntr Esc";
    KeyScriptReader reader([script, at = size_t(0)](char* buffer, size_t size, std::string&) mutable {
        const size_t given = std::min(size, script.size() - at);
        script.copy(buffer, given, at);
        at += given;
        return given;
    });
    PlayOptions options;
    options.moreKeys = &reader;
    const PlayResult result = book.play(options);
    EXPECT_EQ(result.exitCode, kBadKeysExitCode);
    EXPECT_TRUE(result.keyScriptStopped);
    EXPECT_EQ(reader.errorLine(), 3u);
    EXPECT_EQ(reader.error(), "unknown key 'Entr'");
    EXPECT_TRUE(result.trace.ends_with("key 13\npage 1\nkey 0\nkey 77\n")) << result.trace;
}

TEST(WavFile, ASquareWaveAtTheToneAndSilenceAfterIt) {
    const testing::TestFolder folder;
    std::string error;
    // 1000 Hz for 10 ms, then silence for 10 ms.
    ASSERT_TRUE(writeSpeakerWav(folder / "a.wav", {{0, 1000}, {10'000, 0}}, 20'000, error)) << error;
    std::ifstream in(folder / "a.wav", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 44u + 441u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(uint8_t(bytes[40]) | uint8_t(bytes[41]) << 8, 441);  // the count, put in at the end
    int highs = 0, silent = 0;
    for (size_t i = 44; i < 44 + 220; ++i) highs += uint8_t(bytes[i]) > 128;
    for (size_t i = 44 + 221; i < bytes.size(); ++i) silent += uint8_t(bytes[i]) == 128;
    EXPECT_NEAR(highs, 110, 3);
    EXPECT_EQ(silent, 220);
}

}  // namespace
}  // namespace lantern
