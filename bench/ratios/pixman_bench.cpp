// pixman: one-bit (a1) and one-byte (a8) alpha images, fills and SRC composites.
#include <pixman.h>

#include <bit>
#include <vector>

#include "bench/ratios/ours.h"
#include "bench/ratios/ratio_report.h"
#include "bench/ratios/work.h"

namespace lantern::ratios {
namespace {

// Pixels and their pixman image, rows padded to 32 bits as pixman wants them.
struct Image {
    // Stride is the row length in bytes, rounded up to whole 32-bit words. For a1 at width 455:
    // (455 + 31) / 32 = 15 words, so 60 bytes. stride and bits are declared before image, so both
    // exist when image is created over them.
    Image(pixman_format_code_t format, int width, int height)
        : stride(((width * PIXMAN_FORMAT_BPP(format) + 31) / 32) * 4),
          bits(size_t(stride) * size_t(height) / 4),
          image(pixman_image_create_bits(format, width, height, bits.data(), stride)) {}
    // The destructor body releases the pixman image before bits is destroyed.
    ~Image() { pixman_image_unref(image); }
    // Copying is deleted because image points into this object's own bits.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // For a1 each set bit counts; for a8 each non-zero byte counts as one lit pixel. The loop
    // covers the whole buffer, row padding included.
    long lit() const {
        long count = 0;
        const int bpp = PIXMAN_FORMAT_BPP(pixman_image_get_format(image));
        const auto* bytes = reinterpret_cast<const uint8_t*>(bits.data());
        for (size_t i = 0; i < bits.size() * 4; ++i) count += bpp == 1 ? std::popcount(bytes[i]) : bytes[i] != 0;
        return count;
    }

    int stride;
    std::vector<uint32_t> bits;
    pixman_image_t* image;
};

// Writes one byte per pixel, 0xFF for lit and 0 otherwise, stepping rows by stride.
void a8Picture(Image& screen, const Bitmap& picture) {
    auto* bytes = reinterpret_cast<uint8_t*>(screen.bits.data());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) bytes[size_t(y) * size_t(screen.stride) + size_t(x)] = picture.get(x, y) ? 0xFF : 0;
}

void getImage(benchmark::State& state) {
    Image screen(PIXMAN_a8, kScreenWidth, kScreenHeight);
    a8Picture(screen, boxGridPicture());
    Image area(PIXMAN_a1, kAreaWidth, kAreaHeight);
    auto copy = [&] {
        // A SRC composite from a8 to a1 turns the picture's 0xFF and 0 bytes into set and clear
        // bits of the area.
        pixman_image_composite32(PIXMAN_OP_SRC, screen.image, nullptr, area.image, kAreaLeft, kAreaTop, 0, 0, 0, 0,
                                 kAreaWidth, kAreaHeight);
    };
    copy();
    if (!sameWork(state, ourLitPixels("get_image_455x29"), area.lit(), 0)) return;
    for (auto _ : state) {
        copy();
        benchmark::ClobberMemory();
    }
}

void putImage(benchmark::State& state) {
    Image source(PIXMAN_a8, kScreenWidth, kScreenHeight);
    a8Picture(source, boxGridPicture());
    Image area(PIXMAN_a1, kAreaWidth, kAreaHeight);
    // The area is built by the same a8-to-a1 composite. It is then composited back at the same
    // place on an empty a8 screen.
    pixman_image_composite32(PIXMAN_OP_SRC, source.image, nullptr, area.image, kAreaLeft, kAreaTop, 0, 0, 0, 0,
                             kAreaWidth, kAreaHeight);
    Image screen(PIXMAN_a8, kScreenWidth, kScreenHeight);
    auto copy = [&] {
        pixman_image_composite32(PIXMAN_OP_SRC, area.image, nullptr, screen.image, 0, 0, 0, 0, kAreaLeft, kAreaTop,
                                 kAreaWidth, kAreaHeight);
    };
    copy();
    if (!sameWork(state, ourLitPixels("put_image_455x29"), screen.lit(), 0)) return;
    for (auto _ : state) {
        copy();
        benchmark::ClobberMemory();
    }
}

void fill(benchmark::State& state, pixman_format_code_t format) {
    Image screen(format, kScreenWidth, kScreenHeight);
    const int bpp = PIXMAN_FORMAT_BPP(format);
    auto once = [&] {
        // pixman_fill takes the stride in 32-bit words, hence stride / 4. The value 1 fills a1 and
        // 0xFF fills a8, so every pixel is lit either way.
        return pixman_fill(screen.bits.data(), screen.stride / 4, bpp, 0, 0, kScreenWidth, kScreenHeight,
                           bpp == 1 ? 1u : 0xFFu);
    };
    // pixman_fill returns false when it has no path for this depth; the case is then skipped.
    if (!once()) {
        state.SkipWithError("pixman_fill refused this depth");
        return;
    }
    if (!sameWork(state, ourLitPixels("bar_solid_full_screen"), screen.lit(), 0)) return;
    for (auto _ : state) {
        once();
        benchmark::ClobberMemory();
    }
}

const bool registered = [] {
    add("get_image_455x29", "pixman_a8_to_a1", getImage);
    add("put_image_455x29", "pixman_a1_to_a8", putImage);
    // Both depths are registered under one case, so the table shows them as two peers of our solid
    // bar.
    add("bar_solid_full_screen", "pixman_a1_fill", [](benchmark::State& s) { fill(s, PIXMAN_a1); });
    add("bar_solid_full_screen", "pixman_a8_fill", [](benchmark::State& s) { fill(s, PIXMAN_a8); });
    return true;
}();

}  // namespace
}  // namespace lantern::ratios
