/*
 * Converts one-bit screen bitmaps to and from PNG through libpng. stretchToAspect and
 * enlargeToFourThirds rescale a bitmap by repeating rows or by drawing each pixel as a block. The
 * three writers each build a two-entry palette and hand writePng a lambda that packs one row at a
 * time into a reused buffer, so no packed copy of the whole image is held. readBitmapPng goes the
 * other way through libpng's simplified reading interface and thresholds its grey output.
 */
#include "frontends/headless/png_file.h"

#include <png.h>
#include <zlib.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace lantern {

Bitmap stretchToAspect(const Bitmap& screen) {
    // For the 200-row screen this gives 200 * 12 / 5 = 480 rows.
    const int height = screen.height() * 12 / 5;
    Bitmap stretched(screen.width(), height);
    for (int y = 0; y < height; ++y) {
        // Source rows alternate between 3 and 2 copies: output rows 0 to 2 take source row 0, rows
        // 3 and 4 take row 1, and row 479 takes 479 * 200 / 480 = 199.
        const Bitmap::Word* source = screen.rowWords(y * screen.height() / height);
        std::copy_n(source, screen.wordsPerRow(), stretched.rowWords(y));
    }
    return stretched;
}

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Writes a 1-bit palette PNG through libpng; each row is produced by rowBytes(y, buffer).
template <typename RowFn>
bool writePng(const std::filesystem::path& file, int width, int height, const png_color (&palette)[2], size_t rowSize,
              RowFn rowBytes, std::string& error, PngWriting writing = {}) {
    // "x": O_EXCL, so a file (or a link) already there is never written through.
    File out(std::fopen(file.c_str(), writing.newFileOnly ? "wbxe" : "wbe"));
    // errno is still the value fopen left, so strerror names its cause.
    if (!out) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    // With no error handlers given, libpng reports a failure by jumping to png_jmpbuf, which is
    // set below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        error = "out of memory writing " + file.string();
        return false;
    }
    // Made before setjmp, so a longjmp back into this frame skips no constructor; returning from
    // the error branch then frees it and closes the file.
    std::vector<uint8_t> row(rowSize);
    // Any libpng failure in the calls below comes back here with a nonzero result.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot write " + file.string();
        return false;
    }
    png_init_io(png, out.get());
    // Bit depth 1 with a palette: a set bit selects palette entry 1, a clear bit entry 0.
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 2);
    // Pixels per unit across and down: 12 by 5 makes a pixel 12/5 = 2.4 times taller than wide.
    if (writing.screenPixelAspect) png_set_pHYs(png, info, 12, 5, PNG_RESOLUTION_UNKNOWN);
    // A screen is long runs of one byte; run-length matching packs it nearly as tight as the
    // default search at a fraction of the work, which was half of a `render` run's start.
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        rowBytes(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes reach the file only on this flush, so a write failure such as a full disk is
    // caught here.
    if (std::fflush(out.get()) != 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool writeBitmapPng(const std::filesystem::path& file, const Bitmap& picture, std::string& error) {
    return writeColourPng(file, picture, Rgb{0xFF, 0xFF, 0xFF}, error);
}

// One bit a pixel, as the screen keeps it: palette entry 0 black, entry 1 the lit colour.
bool writeColourPng(const std::filesystem::path& file, const Bitmap& picture, Rgb lit, std::string& error) {
    const png_color palette[2] = {{0, 0, 0}, {lit.r, lit.g, lit.b}};
    // Eight pixels a byte, rounded up: 640 pixels need (640 + 7) / 8 = 80 bytes.
    return writePng(
        file, picture.width(), picture.height(), palette, size_t(picture.width() + 7) / 8,
        [&](int y, uint8_t* row) { picture.packedRow(y, row); }, error);
}

bool writeFramePng(const std::filesystem::path& file, const Frame& frame, std::string& error, PngWriting writing) {
    const Rgb lit = rgbiColour(frame.colour);
    const png_color palette[2] = {{0, 0, 0}, {lit.r, lit.g, lit.b}};
    const Bitmap& picture = frame.pixels;
    return writePng(
        file, picture.width(), picture.height(), palette, size_t(picture.width() + 7) / 8,
        [&](int y, uint8_t* row) { picture.packedRow(y, row); }, error, writing);
}

Frame enlargeToFourThirds(const Frame& frame) {
    const Bitmap& screen = frame.pixels;
    Frame large{Bitmap(screen.width() * kFourThirdsPixelWidth, screen.height() * kFourThirdsPixelHeight), frame.colour};
    // Builds the first row of each 12-row block, then copies it to the other 11.
    for (int y = 0; y < screen.height(); ++y) {
        Bitmap::Word* first = large.pixels.rowWords(y * kFourThirdsPixelHeight);
        for (int x = 0; x < screen.width(); ++x) {
            // Unlit pixels are skipped; only lit ones are ORed into the row.
            if (screen.get(x, y) == 0) continue;
            for (int k = 0; k < kFourThirdsPixelWidth; ++k) {
                const int wide = x * kFourThirdsPixelWidth + k;
                // The leftmost pixel of a word is its bit 63, so earlier pixels sit in higher
                // bits.
                first[wide / Bitmap::kWordPixels] |= Bitmap::Word{1} << (63 - wide % Bitmap::kWordPixels);
            }
        }
        for (int k = 1; k < kFourThirdsPixelHeight; ++k)
            std::copy_n(first, large.pixels.wordsPerRow(), large.pixels.rowWords(y * kFourThirdsPixelHeight + k));
    }
    return large;
}

std::optional<Bitmap> readBitmapPng(const std::filesystem::path& file) {
    png_image image;
    // libpng's simplified interface expects a zeroed png_image with only its version set before
    // begin_read.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    // Asks libpng to convert any colour type or depth to one 8-bit grey byte a pixel.
    image.format = PNG_FORMAT_GRAY;
    std::vector<uint8_t> grey(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows follow one another with no padding, matching the indexing
    // below.
    if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    Bitmap picture(int(image.width), int(image.height));
    for (int y = 0; y < picture.height(); ++y) {
        // Grey 128 to 255 is lit; 127 and below is unlit.
        for (int x = 0; x < picture.width(); ++x) picture.set(x, y, grey[size_t(y) * image.width + x] > 127 ? 1 : 0);
    }
    return picture;
}

}  // namespace lantern
