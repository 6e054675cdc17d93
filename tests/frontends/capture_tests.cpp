// Pictures and recordings of the screen: the PNG's recorded pixel shape and its 4:3 copy,
// the GIF's frames and times, and `play --gif` against `play --screens`.

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <numeric>

#include "frontends/headless/gif_file.h"
#include "frontends/headless/headless_play.h"
#include "frontends/headless/png_file.h"
#include "support/scratch_folder.h"
#include "support/test_platform.h"

namespace lantern {
namespace {

Frame frameWith(std::initializer_list<std::pair<int, int>> lit, int colour = 15) {
    Frame frame;
    frame.colour = colour;
    for (auto [x, y] : lit) frame.pixels.set(x, y, 1);
    return frame;
}

std::vector<TypedKey> keys(std::string_view script) {
    std::string error;
    return *parseKeyScript(script, error);
}

TEST(ScreenPng, RecordsThePixelShapeAndMakesOnlyNewFiles) {
    const testing::TestFolder folder;
    const Frame frame = frameWith({{0, 0}, {639, 199}});
    std::string error;
    ASSERT_TRUE(writeFramePng(folder / "a.png", frame, error, {true, true})) << error;

    std::FILE* file = std::fopen((folder / "a.png").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_read_info(png, info);
    png_uint_32 across = 0, down = 0;
    int unit = -1;
    ASSERT_NE(png_get_pHYs(png, info, &across, &down, &unit), 0u);
    EXPECT_EQ(double(across) / double(down), 2.4);  // a pixel 2.4 times taller than wide
    EXPECT_EQ(unit, PNG_RESOLUTION_UNKNOWN);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);

    // A file (or a link) already there is neither replaced nor written through.
    std::ofstream(folder / "taken.png") << "mine";
    EXPECT_FALSE(writeFramePng(folder / "taken.png", frame, error, {true, true}));
    std::filesystem::create_symlink(folder / "taken.png", folder / "link.png");
    EXPECT_FALSE(writeFramePng(folder / "link.png", frame, error, {false, true}));
    EXPECT_EQ(std::filesystem::file_size(folder / "taken.png"), 4u);
}

TEST(ScreenPng, TheFourThirdsCopyMakesEachPixelABlockOfFiveByTwelve) {
    const Frame large = enlargeToFourThirds(frameWith({{0, 0}, {63, 1}, {64, 1}, {639, 199}}, 3));
    ASSERT_EQ(large.pixels.width(), 3200);
    ASSERT_EQ(large.pixels.height(), 2400);
    EXPECT_EQ(large.colour, 3);
    EXPECT_EQ(large.pixels.litCount(), 4 * 5 * 12);
    for (auto [x, y] : {std::pair{0, 0}, {4, 11}, {315, 12}, {324, 23}, {3199, 2399}, {3195, 2388}})
        EXPECT_EQ(large.pixels.get(x, y), 1) << x << "," << y;
    for (auto [x, y] : {std::pair{5, 0}, {0, 12}, {314, 12}, {325, 12}, {3194, 2399}, {3199, 2387}})
        EXPECT_EQ(large.pixels.get(x, y), 0) << x << "," << y;
}

TEST(GifRecording, FramesOnlyForChangesWithTheirTimesAndColours) {
    const testing::TestFolder folder;
    std::string error;
    auto gif = GifRecording::create(folder / "a.gif", true, error);
    ASSERT_TRUE(gif) << error;
    const Frame a = frameWith({{10, 10}});
    const Frame b = frameWith({{10, 10}, {600, 150}});
    const Frame b2 = frameWith({{10, 10}, {601, 150}});
    gif->show(a, 1'000'000);                                     // the clock's origin is the caller's
    gif->show(a, 1'200'000);                                     // the same picture again: no frame
    gif->show(b, 1'500'000);                                     // shown for 4 ms only, replaced within the hundredth:
    gif->show(b2, 1'504'000);                                    // never seen, no frame
    gif->show(frameWith({{10, 10}, {601, 150}}, 2), 1'750'000);  // the colour alone changed
    ASSERT_TRUE(gif->finish(4'000'000, error)) << error;
    EXPECT_EQ(gif->framesWritten(), 3);
    EXPECT_FALSE(GifRecording::create(folder / "a.gif", true, error));

    const auto frames = readGifFrames(folder / "a.gif");
    ASSERT_TRUE(frames.has_value());
    ASSERT_EQ(frames->size(), 3u);
    EXPECT_EQ((*frames)[0].frame, a);
    EXPECT_EQ((*frames)[0].delay_cs, 50);
    EXPECT_EQ((*frames)[1].frame, b2);
    EXPECT_EQ((*frames)[1].delay_cs, 25);
    EXPECT_EQ((*frames)[2].frame, frameWith({{10, 10}, {601, 150}}, 2));
    EXPECT_EQ((*frames)[2].delay_cs, 225);

    // The screen's pixel shape in the header's aspect byte: (12 + 15) / 64, near 1 / 2.4.
    std::ifstream bytes(folder / "a.gif", std::ios::binary);
    char header[13];
    bytes.read(header, sizeof header);
    EXPECT_EQ(std::string(header, 6), "GIF89a");
    EXPECT_EQ(header[12], 12);
}

struct GifPlay {
    testing::MemoryFiles files;
    testing::RecordingPrinter printer;
    testing::TestFolder folder;
    GifPlay() { files.addEmptyBook(); }
    PlayResult play(std::string_view typed) {
        PlayOptions options;
        options.keys = keys(typed);
        options.screensFolder = folder / "shots";
        options.traceFile = folder / "trace";
        options.gifFile = folder / "play.gif";
        options.gifKeyWait_ms = 1500;
        return playHeadless(options, files, printer);
    }
    // The sum of the run's delays in the trace, in hundredths, and its Sound calls.
    std::pair<int, int> tracedDelays_cs_andSounds() const {
        std::ifstream trace(folder / "trace");
        std::string word;
        int total_ms = 0, delay = 0, sounds = 0;
        while (trace >> word) {
            if (word == "delay" && trace >> delay) total_ms += delay;
            sounds += word == "sound";
        }
        return {total_ms / 10, sounds};
    }
};

TEST(PlayGif, KeyWaitFramesAreTheScreensAndDelaysTheirFrameTimes) {
    GifPlay run;
    // Page 1 shows a line for half a second before it draws the next.
    run.files.files["1"] = "line\r\n0\r\n10\r\n600\r\n10\r\ndelay\r\n500\r\nline\r\n0\r\n50\r\n600\r\n50\r\n";
    const PlayResult result = run.play("Enter Esc");
    EXPECT_EQ(result.exitCode, 0);
    const auto frames = readGifFrames(run.folder / "play.gif");
    ASSERT_TRUE(frames.has_value());

    // Every picture `--screens` wrote is a frame shown for one key wait, in the same order.
    std::vector<Frame> waits;
    for (const DecodedGifFrame& f : *frames)
        if (f.delay_cs == 150) waits.push_back(f.frame);
    // Two key waits, and the screen the program ended on, shown as long.
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(run.folder / "shots" / "0003.png"));
    for (size_t i = 0; i < 2; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%04d.png", int(i) + 1);
        const auto screen = readBitmapPng(run.folder / "shots" / name);
        ASSERT_TRUE(screen.has_value()) << name;
        EXPECT_EQ(waits[i].pixels, *screen) << name;
    }
    const auto halfDrawn = std::find_if(frames->begin(), frames->end(), [](const DecodedGifFrame& f) {
        return f.frame.pixels.get(300, 10) == 1 && f.frame.pixels.get(300, 50) == 0;
    });
    ASSERT_NE(halfDrawn, frames->end());
    EXPECT_EQ(halfDrawn->delay_cs, 50);
}

TEST(PlayGif, TheSirensScreensLastAsLongAsItsDelays) {
    GifPlay run;
    const PlayResult result = run.play("Right Right Right Right Enter");
    EXPECT_EQ(result.exitCode, kKeysRanOutExitCode);
    const auto frames = readGifFrames(run.folder / "play.gif");
    ASSERT_TRUE(frames.has_value());
    EXPECT_GT(frames->size(), 6u);  // the siren's changing screens, not only the key waits
    const int total_cs = std::accumulate(frames->begin(), frames->end(), 0,
                                         [](int sum, const DecodedGifFrame& f) { return sum + f.delay_cs; });
    // Six key waits (the keys run out at the last) and the delays; each tone change takes
    // a moment of the clock too.
    const auto [delays_cs, sounds] = run.tracedDelays_cs_andSounds();
    const int expected_cs = 6 * 150 + delays_cs;
    EXPECT_GE(total_cs, expected_cs);
    EXPECT_LE(total_cs, expected_cs + int(sounds * kToneChange_us / 10'000) + 2);
}

}  // namespace
}  // namespace lantern
