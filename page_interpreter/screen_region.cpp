// The screen-region commands: "KB" sets the region, "KY" blanks it, "KC" copies an area
// and "KV" moves one (copies it, then blanks the source before putting the copy down, so
// an overlapping destination still gets the whole picture). After a copy or a move the
// region is the destination point and the source's second corner, as read.
//
// An area wholly on the screen is saved and put down exactly as the graphics service's
// image operations do it. Of an area that reaches off the screen only the on-screen part
// is saved, and put down where that part falls relative to the destination, so no
// picture is ever larger than the screen. When no memory can be had for the picture the
// copy is skipped (for "KV" the blanking too).

#include <algorithm>
#include <memory>
#include <new>

#include "page_interpreter/script_commands.h"

namespace lantern {

namespace {

struct Area {
    int16_t x1, y1, x2, y2;
};

void setRegion(DrawingState& d, const CommandArguments& a) {
    d.regionX1 = a.coordinate(0);
    d.regionY1 = a.coordinate(1);
    d.regionX2 = a.coordinate(2);
    d.regionY2 = a.coordinate(3);
}

void blankRegion(Graphics& graphics, const DrawingState& d) {
    graphics.setFillStyle(int(FillPattern::Solid), 0);
    graphics.bar(d.regionX1, d.regionY1, d.regionX2, d.regionY2);
    graphics.setFillStyle(d.fillPattern, d.fillColour);
}

// The part of the region that lies on the screen, with the offset of its top-left corner
// from the region's own top-left corner. False when nothing of it is on the screen.
bool onScreenPart(const DrawingState& d, Area& part, int& offsetX, int& offsetY) {
    const int left = std::min(d.regionX1, d.regionX2), right = std::max(d.regionX1, d.regionX2);
    const int top = std::min(d.regionY1, d.regionY2), bottom = std::max(d.regionY1, d.regionY2);
    const int x1 = std::max(left, 0), x2 = std::min(right, kScreenWidth - 1);
    const int y1 = std::max(top, 0), y2 = std::min(bottom, kScreenHeight - 1);
    if (x1 > x2 || y1 > y2) return false;
    const bool whole = x1 == left && x2 == right && y1 == top && y2 == bottom;
    // A region wholly on the screen goes to the service with its corners as read.
    part = whole ? Area{d.regionX1, d.regionY1, d.regionX2, d.regionY2}
                 : Area{int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2)};
    offsetX = x1 - left;
    offsetY = y1 - top;
    return true;
}

// "KC" and "KV": saves the source region, blanks it for a move, makes the destination
// the region's first corner and puts the picture down there.
void copyRegion(Platform& platform, InterpreterState& state, const CommandArguments& a, bool blankSource) {
    Graphics& graphics = platform.graphics;
    DrawingState& d = state.drawing;
    setRegion(d, a);

    Area part{};
    int offsetX = 0, offsetY = 0;
    std::unique_ptr<uint8_t[]> imageBuffer;
    if (onScreenPart(d, part, offsetX, offsetY)) {
        d.imageSize = graphics.imageSize(part.x1, part.y1, part.x2, part.y2);
        imageBuffer.reset(new (std::nothrow) uint8_t[d.imageSize]);
        if (imageBuffer) graphics.getImage(part.x1, part.y1, part.x2, part.y2, imageBuffer.get(), d.imageSize);
    } else {
        d.imageSize = 0;
    }
    const bool haveMemory = imageBuffer != nullptr || d.imageSize == 0;
    if (blankSource && haveMemory) blankRegion(graphics, d);

    d.regionX1 = a.coordinate(4);
    d.regionY1 = a.coordinate(5);
    if (imageBuffer)
        graphics.putImage(int16_t(d.regionX1 + offsetX), int16_t(d.regionY1 + offsetY), imageBuffer.get(),
                          d.imageSize);
}

}  // namespace

void setRegionCommand(Platform&, InterpreterState& state, const CommandArguments& a) { setRegion(state.drawing, a); }

void blankRegionCommand(Platform& platform, InterpreterState& state, const CommandArguments&) {
    blankRegion(platform.graphics, state.drawing);
}

void copyRegionCommand(Platform& platform, InterpreterState& state, const CommandArguments& a) {
    copyRegion(platform, state, a, false);
}

void moveRegionCommand(Platform& platform, InterpreterState& state, const CommandArguments& a) {
    copyRegion(platform, state, a, true);
}

}  // namespace lantern
