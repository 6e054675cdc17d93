// cairo on an A8 surface without antialiasing: strokes of lines, circles and arcs, each
// case one path stroked once.
#include <cairo.h>

#include <cmath>

#include "bench/ratios/ours.h"
#include "bench/ratios/ratio_report.h"
#include "bench/ratios/work.h"

namespace lantern::ratios {
namespace {

constexpr double kDegree = M_PI / 180.0;

struct Canvas {
    Canvas() : surface(cairo_image_surface_create(CAIRO_FORMAT_A8, kScreenWidth, kScreenHeight)), cr(cairo_create(surface)) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    long lit() {
        cairo_surface_flush(surface);
        const uint8_t* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        long count = 0;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) count += data[size_t(y) * size_t(stride) + size_t(x)] > 127;
        return count;
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

void strokeLines(cairo_t* cr, double width) {
    for (const Segment& s : thousandLines()) {
        cairo_move_to(cr, s.x1 + 0.5, s.y1 + 0.5);
        cairo_line_to(cr, s.x2 + 0.5, s.y2 + 0.5);
    }
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// An ellipse or arc: the unit circle scaled, the path kept in device space.
void ellipsePath(cairo_t* cr, const Oval& o, double fromDegrees, double toDegrees) {
    cairo_save(cr);
    cairo_translate(cr, o.x + 0.5, o.y + 0.5);
    cairo_scale(cr, std::max(o.xRadius, 1), std::max(o.yRadius, 1));
    cairo_new_sub_path(cr);
    // y grows downwards: counter-clockwise on the screen is negative angles here.
    cairo_arc_negative(cr, 0, 0, 1, -fromDegrees * kDegree, -toDegrees * kDegree);
    cairo_restore(cr);
}

void strokeCircles(cairo_t* cr) {
    for (const Oval& o : thousandCircles()) ellipsePath(cr, o, 0, 360);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void strokeArcs(cairo_t* cr) {
    for (const Oval& o : thousandArcs()) ellipsePath(cr, o, 30, 300);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

template <typename Draw>
void run(benchmark::State& state, const char* caseName, Draw draw) {
    Canvas canvas;
    draw(canvas.cr);
    // Pens differ (cairo's wide pen is round, ours a three-pixel offset): counts within a quarter.
    if (!sameWork(state, ourLitPixels(caseName), canvas.lit(), 0.25)) return;
    for (auto _ : state) {
        draw(canvas.cr);
        cairo_surface_flush(canvas.surface);
    }
}

const bool registered = [] {
    add("lines_1000_3px", "cairo_a8",
        [](benchmark::State& s) { run(s, "lines_1000_3px", [](cairo_t* cr) { strokeLines(cr, 3); }); });
    add("circles_1000", "cairo_a8", [](benchmark::State& s) { run(s, "circles_1000", strokeCircles); });
    add("arcs_1000", "cairo_a8", [](benchmark::State& s) { run(s, "arcs_1000", strokeArcs); });
    return true;
}();

}  // namespace
}  // namespace lantern::ratios
