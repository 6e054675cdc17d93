// Leptonica's one-bit-per-pixel images: rasterops for copies and fills, the
// word-parallel binary seed fill for floods.
#include <allheaders.h>

#include <memory>

#include "bench/ratios/ours.h"
#include "bench/ratios/ratio_report.h"
#include "bench/ratios/work.h"

namespace lantern::ratios {
namespace {

// pixDestroy takes the address of a pointer and clears it, so the deleter passes the address of
// its own copy. The unique_ptr frees each PIX when it leaves scope, including on the early return
// after a failed sameWork.
struct PixDeleter {
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using OwnedPix = std::unique_ptr<PIX, PixDeleter>;

// Builds a one-bit PIX the size of the bitmap by setting its lit pixels one at a time. This is
// slow, but it runs only before timing.
OwnedPix picturePix(const Bitmap& picture) {
    OwnedPix pix(pixCreate(picture.width(), picture.height(), 1));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.get(x, y)) pixSetPixel(pix.get(), x, y, 1);
    return pix;
}

// pixCountPixels writes the number of set bits into count; passing no lookup table leaves that
// choice to Leptonica.
long lit(PIX* pix) {
    l_int32 count = 0;
    pixCountPixels(pix, &count, nullptr);
    return count;
}

// Cuts the kAreaWidth x kAreaHeight rectangle at (kAreaLeft, kAreaTop) of the box grid into the
// origin of area; PIX_SRC replaces the destination bits. A tolerance of 0 demands exactly our
// count of saved bits.
void getImage(benchmark::State& state) {
    OwnedPix screen = picturePix(boxGridPicture());
    OwnedPix area(pixCreate(kAreaWidth, kAreaHeight, 1));
    pixRasterop(area.get(), 0, 0, kAreaWidth, kAreaHeight, PIX_SRC, screen.get(), kAreaLeft, kAreaTop);
    if (!sameWork(state, ourLitPixels("get_image_455x29"), lit(area.get()), 0)) return;
    for (auto _ : state) {
        pixRasterop(area.get(), 0, 0, kAreaWidth, kAreaHeight, PIX_SRC, screen.get(), kAreaLeft, kAreaTop);
        // Keeps the copy into area from being treated as unused and dropped.
        benchmark::ClobberMemory();
    }
}

// The area is first cut from the picture and then written back at the same place on a blank
// screen. This matches our case, which saves, clears the device and puts the image.
void putImage(benchmark::State& state) {
    OwnedPix source = picturePix(boxGridPicture());
    OwnedPix area(pixCreate(kAreaWidth, kAreaHeight, 1));
    pixRasterop(area.get(), 0, 0, kAreaWidth, kAreaHeight, PIX_SRC, source.get(), kAreaLeft, kAreaTop);
    OwnedPix screen(pixCreate(kScreenWidth, kScreenHeight, 1));
    pixRasterop(screen.get(), kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight, PIX_SRC, area.get(), 0, 0);
    if (!sameWork(state, ourLitPixels("put_image_455x29"), lit(screen.get()), 0)) return;
    for (auto _ : state) {
        pixRasterop(screen.get(), kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight, PIX_SRC, area.get(), 0, 0);
        benchmark::ClobberMemory();
    }
}

void solidBar(benchmark::State& state) {
    OwnedPix screen(pixCreate(kScreenWidth, kScreenHeight, 1));
    // PIX_SET needs no source and sets every bit, so the count is the whole screen, as with our
    // solid bar.
    pixRasterop(screen.get(), 0, 0, kScreenWidth, kScreenHeight, PIX_SET, nullptr, 0, 0);
    if (!sameWork(state, ourLitPixels("bar_solid_full_screen"), lit(screen.get()), 0)) return;
    for (auto _ : state) {
        pixRasterop(screen.get(), 0, 0, kScreenWidth, kScreenHeight, PIX_SET, nullptr, 0, 0);
        benchmark::ClobberMemory();
    }
}

// A pattern fill as Leptonica would do it: eight rows of the pattern, copied in strips.
void patternBar(benchmark::State& state) {
    // Row y of the tile repeats the byte kFillPatterns[9][y], most significant bit leftmost. For
    // example, x = 10 gives x & 7 = 2, so bit 5 of that byte decides the pixel.
    OwnedPix tile(pixCreate(kScreenWidth, 8, 1));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if ((kFillPatterns[9][size_t(y)] >> (7 - (x & 7))) & 1) pixSetPixel(tile.get(), x, y, 1);
    OwnedPix screen(pixCreate(kScreenWidth, kScreenHeight, 1));
    // Copies the eight-row tile into the bands starting at y = 0, 8, 16 and so on, down the
    // screen.
    auto fill = [&] {
        for (int y = 0; y < kScreenHeight; y += 8)
            pixRasterop(screen.get(), 0, y, kScreenWidth, 8, PIX_SRC, tile.get(), 0, 0);
    };
    fill();
    if (!sameWork(state, ourLitPixels("bar_pattern9_full_screen"), lit(screen.get()), 0)) return;
    for (auto _ : state) {
        fill();
        benchmark::ClobberMemory();
    }
}

// The region is the set pixels of the inverted picture reached from one seed pixel.
void seedFill(benchmark::State& state, const char* caseName, const Bitmap& picture, int x, int y) {
    OwnedPix mask = picturePix(picture);
    // Inverting turns the picture's unlit pixels into mask pixels, so the fill spreads over the
    // background and stops at drawn pixels.
    pixInvert(mask.get(), mask.get());
    OwnedPix seed(pixCreate(kScreenWidth, kScreenHeight, 1));
    // The fill writes its result into seed in place, so each run must start again from the single
    // seed pixel.
    auto reseed = [&] {
        pixClearAll(seed.get());
        pixSetPixel(seed.get(), x, y, 1);
    };
    reseed();
    // Seed and destination are the same PIX. Connectivity 4 lets the region grow only through
    // horizontal and vertical neighbours.
    pixSeedfillBinary(seed.get(), seed.get(), mask.get(), 4);
    if (!sameWork(state, ourLitPixels(caseName), lit(seed.get()), 0)) return;
    for (auto _ : state) {
        // Reseeding is kept out of the timed work.
        state.PauseTiming();
        reseed();
        state.ResumeTiming();
        pixSeedfillBinary(seed.get(), seed.get(), mask.get(), 4);
        benchmark::ClobberMemory();
    }
}

const bool registered = [] {
    // Turns off Leptonica's debug mode before any case runs.
    setLeptDebugOK(0);
    add("get_image_455x29", "leptonica_1bpp_rasterop", getImage);
    add("put_image_455x29", "leptonica_1bpp_rasterop", putImage);
    add("bar_solid_full_screen", "leptonica_1bpp_set", solidBar);
    add("bar_pattern9_full_screen", "leptonica_1bpp_strips", patternBar);
    add("flood_around_boxes", "leptonica_1bpp_seedfill",
        [](benchmark::State& s) { seedFill(s, "flood_around_boxes", boxGridPicture(), 0, 0); });
    add("flood_empty_screen", "leptonica_1bpp_seedfill", [](benchmark::State& s) {
        // A blank bitmap inverts to a full mask, so the fill from (320, 100) reaches every pixel
        // of the screen.
        seedFill(s, "flood_empty_screen", Bitmap(kScreenWidth, kScreenHeight), 320, 100);
    });
    return true;
}();

}  // namespace
}  // namespace lantern::ratios
