// Makes the program's icon from a picture `lantern render` drew: crops a square from the
// screen and scales it to SIZE x SIZE by averaging the area each icon pixel covers, lit
// pixels in lamp amber and unlit ones in night blue, as an RGBA PNG.
// usage: lantern_icon_scale SCREEN.png X Y SIDE SIZE OUT.png

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontends/headless/png_file.h"

namespace {

struct Colour {
    double r, g, b;
};
constexpr Colour kLit = {255, 190, 40};
constexpr Colour kUnlit = {18, 24, 52};

// The share of [from, to) that lies in the unit cell starting at cell.
double overlap(double from, double to, int cell) {
    return std::max(0.0, std::min(to, cell + 1.0) - std::max(from, double(cell)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fputs("usage: lantern_icon_scale SCREEN.png X Y SIDE SIZE OUT.png\n", stderr);
        return 2;
    }
    const auto screen = lantern::readBitmapPng(argv[1]);
    const int x0 = std::atoi(argv[2]), y0 = std::atoi(argv[3]), side = std::atoi(argv[4]), size = std::atoi(argv[5]);
    if (!screen || side <= 0 || size <= 0 || x0 < 0 || y0 < 0 || x0 + side > screen->width() ||
        y0 + side > screen->height()) {
        std::fprintf(stderr, "lantern_icon_scale: cannot crop %s\n", argv[1]);
        return 1;
    }
    const double step = double(side) / size;
    std::vector<png_byte> rgba(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double lit = 0, area = 0;
            for (int sy = int(y * step); sy < std::min(side, int((y + 1) * step) + 1); ++sy) {
                const double h = overlap(y * step, (y + 1) * step, sy);
                for (int sx = int(x * step); sx < std::min(side, int((x + 1) * step) + 1); ++sx) {
                    const double a = h * overlap(x * step, (x + 1) * step, sx);
                    area += a;
                    lit += a * screen->get(x0 + sx, y0 + sy);
                }
            }
            const double t = area > 0 ? lit / area : 0;
            png_byte* pixel = &rgba[(size_t(y) * size + x) * 4];
            pixel[0] = png_byte(kUnlit.r + t * (kLit.r - kUnlit.r) + 0.5);
            pixel[1] = png_byte(kUnlit.g + t * (kLit.g - kUnlit.g) + 0.5);
            pixel[2] = png_byte(kUnlit.b + t * (kLit.b - kUnlit.b) + 0.5);
            pixel[3] = 255;
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(size);
    image.height = png_uint_32(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, argv[6], 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "lantern_icon_scale: cannot write %s: %s\n", argv[6], image.message);
        return 1;
    }
    return 0;
}
