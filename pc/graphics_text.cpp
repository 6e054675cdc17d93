// Text of the graphics service: the 8x8 bitmap font and the stroked Triplex font.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "pc/fonts.h"
#include "pc/glyph_cells.h"
#include "pc/graphics.h"
#include "pc/painter.h"
#include "pc/stroke_scale.h"

namespace lantern {
namespace {

constexpr int kGlyphCellPixels = 8;
// No stroke point lies further than 127 font units from its glyph's origin, 4 x 127 at the
// largest size: glyphs whose origin is further than this off the screen cannot show.
constexpr int kStrokeReachPixels = 4 * 128;

int clampToInt(int64_t value) {
    return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()));
}

int bitmapCellPixels(int charSize) { return kGlyphCellPixels * std::max(charSize, 1); }

int64_t strokedWidth(std::string_view text, StrokeScale scale) {
    int64_t width = 0;
    for (char c : text) width += scale.apply(triplexGlyph(uint8_t(c)).advance);
    return width;
}

// Where a text of this width starts: Left at x, Center at x - width div 2 + 1, Right at x - width.
int64_t justifiedLeft(int x, int64_t width, HorizontalJustify horizontal) {
    switch (horizontal) {
    case HorizontalJustify::Center: return x - width / 2 + 1;
    case HorizontalJustify::Right: return x - width;
    case HorizontalJustify::Left: break;
    }
    return x;
}

// The top row of 8x8 cells of this height: Top at y, Center at y - height div 2, Bottom
// their bottom row at y.
int bitmapTop(int y, int cell, VerticalJustify vertical) {
    if (vertical == VerticalJustify::Center) return y - cell / 2;
    if (vertical == VerticalJustify::Bottom) return y - cell + 1;
    return y;
}

// The baseline of stroked text: Top puts the top of the capitals at y, Center the baseline
// at y + height div 2, Bottom the end of the descenders at y.
int strokedBaseline(int y, StrokeScale scale, VerticalJustify vertical) {
    const int height = scale.apply(kStrokeCapitalUnits + kStrokeDescenderUnits);
    if (vertical == VerticalJustify::Center) return y + height / 2;
    if (vertical == VerticalJustify::Bottom) return y - scale.apply(kStrokeDescenderUnits);
    return y + scale.apply(kStrokeCapitalUnits);
}

}  // namespace

ScreenRect Graphics::textBox(int16_t x, int16_t y, std::string_view text) const {
    const int64_t width = textWidth(text);
    const int left = clampToInt(justifiedLeft(x, width, settings_.horizontal));
    const int right = clampToInt(int64_t(left) + width - 1);
    if (settings_.font == TextFont::Triplex) {
        const StrokeScale scale = strokeScaleForSize(settings_.charSize);
        const int baseline = strokedBaseline(y, scale, settings_.vertical);
        return {left, baseline - scale.apply(kStrokeCapitalUnits), right, baseline + scale.apply(kStrokeDescenderUnits)};
    }
    const int cell = bitmapCellPixels(settings_.charSize);
    const int top = bitmapTop(y, cell, settings_.vertical);
    return {left, top, right, top + cell - 1};
}

int Graphics::textWidth(std::string_view text) const {
    if (settings_.font == TextFont::Triplex)
        return clampToInt(strokedWidth(text, strokeScaleForSize(settings_.charSize)));
    return clampToInt(int64_t(bitmapCellPixels(settings_.charSize)) * int64_t(text.size()));
}

// Empty text draws nothing and so loses nothing.
void Graphics::noteTextPlacement(int16_t x, int16_t y, std::string_view text) const {
    if (text.empty()) return;
    const ScreenRect box = textBox(x, y, text);
    if (box.left < 0 || box.top < 0 || box.right >= kScreenWidth || box.bottom >= kScreenHeight)
        notes_->textOffScreen(box, text,
                              settings_.font == TextFont::Triplex ? TextCut::AtTheEdges : TextCut::WholeCellsOnly);
    else if (box.bottom >= notes_->firstCoveredRow()) notes_->textCovered(box, text);
}

void Graphics::outTextXY(int16_t x, int16_t y, std::string_view text) {
    if (listener_ != nullptr) listener_->textDrawn(x, y, text);
    if (notes_ != nullptr) noteTextPlacement(x, y, text);
    if (settings_.font == TextFont::Triplex) {
        if (painting()) drawStrokedText(x, y, text);
        strokedTextNarrowedLines_ = true;
    } else if (painting()) {
        drawBitmapText(x, y, text);
    }
}

void Graphics::outText(std::string_view text) {
    outTextXY(settings_.currentX, settings_.currentY, text);
    if (settings_.horizontal != HorizontalJustify::Left) return;
    const int64_t movedX = int64_t(settings_.currentX) + textWidth(text);
    settings_.currentX = int16_t(std::clamp<int64_t>(movedX, INT16_MIN, INT16_MAX));
}

// 8x8 cells side by side, each glyph bit an n x n block at size n (0 drawn like 1). Top
// puts the cells' top row at y, Center at y - height div 2, Bottom their bottom row at y.
// Only whole cells on the screen are drawn, and nothing when the text starts left of 0.
void Graphics::drawBitmapText(int x, int y, std::string_view text) {
    const int cell = bitmapCellPixels(settings_.charSize);
    const int blockPixels = cell / kGlyphCellPixels;
    const int64_t left = justifiedLeft(x, int64_t(cell) * int64_t(text.size()), settings_.horizontal);
    const int top = bitmapTop(y, cell, settings_.vertical);
    if (left < 0 || top < 0 || top + cell > kScreenHeight) return;

    const uint8_t value = drawingValue();
    int64_t cellLeft = left;
    for (char c : text) {
        if (cellLeft + cell > kScreenWidth) break;
        drawGlyphCell(screen_, int(cellLeft), top, glyph8x8(uint8_t(c)), blockPixels, value);
        cellLeft += cell;
    }
}

// Strokes in one-pixel lines whatever the line style. Vertical Top puts the top of the
// capitals at y, Center the baseline at y + height div 2, Bottom the lowest point of the
// descenders at y. Strokes are cut to the screen pixel by pixel.
void Graphics::drawStrokedText(int x, int y, std::string_view text) {
    const StrokeScale scale = strokeScaleForSize(settings_.charSize);
    const int baseline = strokedBaseline(y, scale, settings_.vertical);

    Painter painter(screen_);
    const uint8_t value = drawingValue();
    int64_t origin = justifiedLeft(x, strokedWidth(text, scale), settings_.horizontal);
    for (char c : text) {
        if (origin - kStrokeReachPixels >= kScreenWidth) break;
        const StrokeGlyph& glyph = triplexGlyph(uint8_t(c));
        if (origin + kStrokeReachPixels >= 0) {
            bool penPlaced = false;
            int penX = 0;
            int penY = 0;
            for (const StrokePoint& point : glyph.points) {
                const int pointX = int(origin) + scale.apply(point.x);
                const int pointY = baseline - scale.apply(point.y);
                if (point.penDown && penPlaced) painter.line(penX, penY, pointX, pointY, value);
                else if (point.penDown) painter.plot(pointX, pointY, value);
                penPlaced = true;
                penX = pointX;
                penY = pointY;
            }
        }
        origin += scale.apply(glyph.advance);
    }
}

}  // namespace lantern
