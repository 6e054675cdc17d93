// Empty graphics until the real service lands; delete then.
#include "platform/graphics.h"

namespace lantern {

// The screen bitmap is sized here to kScreenWidth by kScreenHeight; of the calls below only
// clearDevice touches it.
Graphics::Graphics() : screen_(kScreenWidth, kScreenHeight) {}
int Graphics::registerBgiDriver() { return 0; }
int Graphics::registerBgiFont() { return 0; }
// initGraph and setGraphMode set graphicsMode_ and restoreCrtMode clears it; driver and mode
// arguments are ignored, and closeGraph leaves the flag as it is.
void Graphics::initGraph(int&, int&, std::string_view) { graphicsMode_ = true; }
void Graphics::restoreCrtMode() { graphicsMode_ = false; }
void Graphics::setGraphMode(int) { graphicsMode_ = true; }
void Graphics::closeGraph() {}
void Graphics::clearDevice() { screen_.clear(); }
// None of the colour, fill, line, text or palette settings is stored.
void Graphics::setColor(int) {}
void Graphics::setFillStyle(int, int) {}
void Graphics::setLineStyle(int, unsigned, int) {}
void Graphics::setTextJustify(int, int) {}
void Graphics::setTextStyle(int, int, int) {}
void Graphics::setPalette(int, int) {}
// The drawing and text calls leave the screen bitmap unchanged.
void Graphics::bar(int16_t, int16_t, int16_t, int16_t) {}
void Graphics::line(int16_t, int16_t, int16_t, int16_t) {}
void Graphics::rectangle(int16_t, int16_t, int16_t, int16_t) {}
void Graphics::circle(int16_t, int16_t, uint16_t) {}
void Graphics::ellipse(int16_t, int16_t, uint16_t, uint16_t, uint16_t, uint16_t) {}
void Graphics::floodFill(int16_t, int16_t, int) {}
void Graphics::putPixel(int16_t, int16_t, int) {}
void Graphics::outText(std::string_view) {}
void Graphics::outTextXY(int16_t, int16_t, std::string_view) {}
// textWidth answers 0 for any text.
int Graphics::textWidth(std::string_view) const { return 0; }
// imageSize answers 0, getImage writes nothing into the buffer, so it keeps what the caller left
// there, and putImage draws nothing.
uint16_t Graphics::imageSize(int16_t, int16_t, int16_t, int16_t) const { return 0; }
void Graphics::getImage(int16_t, int16_t, int16_t, int16_t, uint8_t*, size_t) const {}
void Graphics::putImage(int16_t, int16_t, const uint8_t*, size_t) {}

}  // namespace lantern
