// SDL2_gfx on an 8-bit SDL surface (32-bit for text) through SDL's software renderer: lines, rectangles and
// its built-in 8x8 font. Each iteration ends with a flush, so the drawing is done.
#include <SDL.h>
#include <SDL2_gfxPrimitives.h>

#include <algorithm>

#include "bench/ratios/ours.h"
#include "bench/ratios/ratio_report.h"
#include "bench/ratios/work.h"

namespace lantern::ratios {
namespace {

constexpr Uint32 kWhite = 0xFFFFFFFF;

struct Surface {
    explicit Surface(Uint32 format) : surface(SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 0, format)) {
        if (surface == nullptr) return;
        if (surface->format->palette != nullptr) {
            const SDL_Color colours[2] = {{0, 0, 0, 255}, {255, 255, 255, 255}};
            SDL_SetPaletteColors(surface->format->palette, colours, 0, 2);
        }
        SDL_FillRect(surface, nullptr, 0);
        renderer = SDL_CreateSoftwareRenderer(surface);
        // The glyph textures are cached for the renderer they were made with: start afresh.
        gfxPrimitivesSetFont(nullptr, 8, 8);
    }
    ~Surface() {
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
    long lit() const {
        long count = 0;
        const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
        const int bytes = surface->format->BytesPerPixel;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                const uint8_t* pixel = pixels + size_t(y) * size_t(surface->pitch) + size_t(x * bytes);
                bool on = false;
                for (int b = 0; b < std::min(bytes, 3); ++b) on = on || pixel[b] != 0;
                count += on;
            }
        return count;
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer = nullptr;
};

void lines(SDL_Renderer* renderer) {
    for (const Segment& s : thousandLines())
        lineColor(renderer, Sint16(s.x1), Sint16(s.y1), Sint16(s.x2), Sint16(s.y2), kWhite);
}
void rectangles(SDL_Renderer* renderer) {
    for (const Segment& s : thousandRectangles())
        rectangleColor(renderer, Sint16(s.x1), Sint16(s.y1), Sint16(s.x2), Sint16(s.y2), kWhite);
}
void text(SDL_Renderer* renderer) {
    for (int row = 0; row < 25; ++row) stringColor(renderer, 0, Sint16(row * 8), textLine().c_str(), kWhite);
}

void run(benchmark::State& state, const char* caseName, void (*draw)(SDL_Renderer*), double tolerance,
         Uint32 format = SDL_PIXELFORMAT_INDEX8) {
    Surface target(format);
    if (target.renderer == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    draw(target.renderer);
    SDL_RenderFlush(target.renderer);
    if (!sameWork(state, ourLitPixels(caseName), target.lit(), tolerance)) return;
    for (auto _ : state) {
        draw(target.renderer);
        SDL_RenderFlush(target.renderer);
    }
}

const bool registered = [] {
    add("lines_1000_1px", "sdl2_gfx_8bpp", [](benchmark::State& s) { run(s, "lines_1000_1px", lines, 0.05); });
    add("rectangles_1000_1px", "sdl2_gfx_8bpp",
        [](benchmark::State& s) { run(s, "rectangles_1000_1px", rectangles, 0.05); });
    // Another 8x8 font: the same characters light a similar, not the same, number of pixels.
    // Its glyphs are textures, which SDL's renderer does not blit onto an 8-bit surface:
    // the text case draws on a 32-bit one.
    add("text_2000_chars", "sdl2_gfx_32bpp", [](benchmark::State& s) {
        run(s, "text_2000_chars", text, 0.4, SDL_PIXELFORMAT_RGB888);
    });
    return true;
}();

}  // namespace
}  // namespace lantern::ratios
