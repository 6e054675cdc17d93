// Settings, mode changes and the shape operations of the graphics service. Text lives in
// graphics_text.cpp, images in graphics_image.cpp, the pixel work in the Painter.
#include "pc/graphics.h"

#include <algorithm>
#include <utility>

#include "pc/painter.h"

namespace lantern {
namespace {

constexpr int kFullTurnDegrees = 360;

bool onScreen(int x, int y) { return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight; }

// A one-pixel arc from start to end counter-clockwise, through 0 when end is below start.
ArcSweep thinArcSweep(int startDegrees, int endDegrees) {
    if (startDegrees == endDegrees) return {0, 0};
    const int start = startDegrees % kFullTurnDegrees;
    if (endDegrees > startDegrees)
        return {start, std::min(endDegrees - startDegrees, kFullTurnDegrees)};
    const int sweep = ((endDegrees - startDegrees) % kFullTurnDegrees + kFullTurnDegrees) %
                      kFullTurnDegrees;
    // End below start by whole turns (370 to 10): once round, through 0, back to the start.
    return {start, sweep == 0 ? kFullTurnDegrees : sweep};
}

// A thick arc: both angles mod 360 (360 stays 360), exchanged unless start is below end.
ArcSweep thickArcSweep(int startDegrees, int endDegrees) {
    auto reduce = [](int degrees) {
        return degrees == kFullTurnDegrees ? degrees : degrees % kFullTurnDegrees;
    };
    int start = reduce(startDegrees);
    int end = reduce(endDegrees);
    if (start >= end) std::swap(start, end);
    return {start % kFullTurnDegrees, end - start};
}

}  // namespace

Graphics::Graphics()
    : screen_(kScreenWidth, kScreenHeight),
      fillTile_(fillPatternRows(settings_.fillPattern, settings_.fillColour)) {}

int Graphics::registerBgiDriver() { return 0; }
int Graphics::registerBgiFont() { return 0; }

void Graphics::initGraph(int& driver, int& mode, std::string_view) {
    driver = kDriverCga;
    mode = kModeCgaHi;
    startGraphicsMode();
}

void Graphics::restoreCrtMode() {
    graphicsMode_ = false;
    if (listener_ != nullptr) listener_->modeChanged(false);
}

void Graphics::setGraphMode(int) { startGraphicsMode(); }

void Graphics::closeGraph() { restoreCrtMode(); }

void Graphics::startGraphicsMode() {
    screen_.clear();
    settings_ = GraphicsSettings{};
    fillTile_ = FillTile(fillPatternRows(settings_.fillPattern, settings_.fillColour));
    strokedTextNarrowedLines_ = false;
    graphicsMode_ = true;
    if (listener_ != nullptr) {
        listener_->paletteChanged(0, settings_.paletteEntry0);
        listener_->modeChanged(true);
    }
}

void Graphics::clearDevice() {
    screen_.clear();
    settings_.currentX = 0;
    settings_.currentY = 0;
    if (listener_ != nullptr) listener_->screenCleared();
}

void Graphics::setColor(int colour) { settings_.colour = uint8_t(colour); }

void Graphics::setFillStyle(int pattern, int colour) {
    if (pattern < 0 || pattern >= kFillPatternCount || (colour != 0 && colour != 1)) return;
    settings_.fillPattern = uint8_t(pattern);
    settings_.fillColour = uint8_t(colour);
    fillTile_ = FillTile(fillPatternRows(pattern, colour));
}

bool Graphics::setLineStyle(int, unsigned, int thickness) {
    // Only solid lines exist here; the style and its pattern do not change the pixels.
    if (thickness < 0 || thickness > kThickWidth) return false;
    settings_.lineThickness = uint8_t(thickness);
    strokedTextNarrowedLines_ = false;
    return true;
}

void Graphics::setTextJustify(int horizontal, int vertical) {
    if (horizontal < 0 || horizontal > 2 || vertical < 0 || vertical > 2) return;
    settings_.horizontal = HorizontalJustify(horizontal);
    settings_.vertical = VerticalJustify(vertical);
}

void Graphics::setTextStyle(int font, int direction, int charSize) {
    if (font < 0 || font > 1 || direction < 0 || direction > 1 || charSize < 0 || charSize > 255)
        return;
    settings_.font = TextFont(font);
    settings_.textDirection = uint8_t(direction);
    settings_.charSize = uint8_t(charSize);
}

void Graphics::setPalette(int entry, int colour) {
    // In the two-colour mode only entry 0, the colour of lit pixels, shows on the screen.
    if (entry != 0 || colour < 0 || colour > 15) return;
    settings_.paletteEntry0 = uint8_t(colour);
    if (listener_ != nullptr) listener_->paletteChanged(0, colour);
}

int Graphics::lineWidthPixels() const {
    return settings_.lineThickness == kThickWidth && !strokedTextNarrowedLines_ ? kThickWidth
                                                                                : kNormWidth;
}

void Graphics::bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!painting()) return;
    if (!onScreen(x1, y1) && !onScreen(x2, y1) && !onScreen(x1, y2) && !onScreen(x2, y2)) return;
    Painter(screen_).fillRect(x1, y1, x2, y2, fillTile_);
}

void Graphics::line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!painting()) return;
    Painter(screen_).wideLine(x1, y1, x2, y2, drawingValue(), lineWidthPixels());
}

// Four wide lines in order. A thick side is shifted across its own direction only, so
// the top side covers rows y1-1 ... y1+1 but only columns x1 ... x2, and the left side
// columns x1-1 ... x1+1 but only rows y1 ... y2: the outer corner pixel (x1-1, y1-1), and
// likewise the other three, is drawn by neither and stays as it was.
void Graphics::rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!painting()) return;
    Painter painter(screen_);
    const uint8_t value = drawingValue();
    const int width = lineWidthPixels();
    painter.wideLine(x1, y1, x2, y1, value, width);
    painter.wideLine(x2, y1, x2, y2, value, width);
    painter.wideLine(x2, y2, x1, y2, value, width);
    painter.wideLine(x1, y2, x1, y1, value, width);
}

void Graphics::circle(int16_t x, int16_t y, uint16_t radius) {
    if (!painting()) return;
    // A pixel of the 640x200 screen shown at 4:3 is 10000/4167 times as tall as it is wide.
    const int yRadius = int(uint32_t(radius) * 4167u / 10000u);
    Painter(screen_).ellipseArc(x, y, radius, yRadius, {0, kFullTurnDegrees}, drawingValue(),
                                lineWidthPixels());
}

void Graphics::ellipse(int16_t x, int16_t y, uint16_t startAngle, uint16_t endAngle,
                       uint16_t xRadius, uint16_t yRadius) {
    if (!painting()) return;
    const int width = lineWidthPixels();
    const ArcSweep sweep =
        width == kThickWidth ? thickArcSweep(startAngle, endAngle) : thinArcSweep(startAngle, endAngle);
    Painter(screen_).ellipseArc(x, y, xRadius, yRadius, sweep, drawingValue(), width);
}

void Graphics::floodFill(int16_t x, int16_t y, int) {
    if (painting()) floodFiller_.fill(screen_, x, y, fillTile_);
}

void Graphics::putPixel(int16_t x, int16_t y, int colour) {
    if (!painting()) return;
    Painter(screen_).plot(x, y, uint8_t(colour & 1));
}

void startAsTheViewerDoes(Graphics& graphics) {
    graphics.registerBgiDriver();
    graphics.registerBgiFont();
    int driver = kDriverCga;
    int mode = kModeCgaHi;
    graphics.initGraph(driver, mode, "");
}

Graphics startedGraphics() {
    Graphics graphics;
    startAsTheViewerDoes(graphics);
    return graphics;
}

}  // namespace lantern
