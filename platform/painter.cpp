#include "platform/painter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace lantern {

void Painter::line(int x1, int y1, int x2, int y2, uint8_t value) {
    const int width = target_.width();
    const int height = target_.height();
    // A line wholly beyond one edge has no pixel to draw; skip its (up to 65536) steps.
    if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= width && x2 >= width) ||
        (y1 >= height && y2 >= height))
        return;
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    for (;;) {
        plot(x, y, value);
        if (x == x2 && y == y2) break;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void Painter::wideLine(int x1, int y1, int x2, int y2, uint8_t value, int widthPixels) {
    line(x1, y1, x2, y2, value);
    if (widthPixels < 3) return;
    const bool nearlyHorizontal = std::abs(x2 - x1) >= std::abs(y2 - y1);
    const int shiftX = nearlyHorizontal ? 0 : 1;
    const int shiftY = nearlyHorizontal ? 1 : 0;
    line(x1 - shiftX, y1 - shiftY, x2 - shiftX, y2 - shiftY, value);
    line(x1 + shiftX, y1 + shiftY, x2 + shiftX, y2 + shiftY, value);
}

void Painter::fillRect(int x1, int y1, int x2, int y2, const FillTile& tile) {
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), target_.width() - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), target_.height() - 1);
    if (left > right || top > bottom) return;
    for (int y = top; y <= bottom; ++y)
        std::memcpy(target_.row(y) + left, tile.row(y) + left, size_t(right - left + 1));
}

}  // namespace lantern
