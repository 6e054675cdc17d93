// Saved screen areas: two little-endian 16-bit numbers, width - 1 and height - 1, then the
// rows from the top, each of (width + 7) / 8 bytes with the first pixel in the highest bit.
#include <algorithm>
#include <cstdlib>

#include "platform/graphics.h"

namespace lantern {
namespace {

constexpr size_t kImageHeaderBytes = 4;
constexpr int64_t kImageSizeExtraBytes = 6;

int64_t rowBytes(int64_t width) { return (width + 7) / 8; }

int64_t spanOf(int16_t a, int16_t b) { return std::abs(int64_t(b) - int64_t(a)) + 1; }

}  // namespace

// The size does not fit the 16-bit answer for areas above 64 KB; 0 then, so no caller
// can take a wrapped small number for the size of a big area.
uint16_t Graphics::imageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) const {
    const int64_t bytes = rowBytes(spanOf(x1, x2)) * spanOf(y1, y2) + kImageSizeExtraBytes;
    return bytes > UINT16_MAX ? 0 : uint16_t(bytes);
}

void Graphics::getImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* buffer,
                        size_t bufferSize) const {
    if (buffer == nullptr) return;
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int64_t width = spanOf(x1, x2);
    const int64_t height = spanOf(y1, y2);
    const uint8_t header[kImageHeaderBytes] = {uint8_t(width - 1), uint8_t((width - 1) >> 8),
                                               uint8_t(height - 1), uint8_t((height - 1) >> 8)};
    size_t offset = 0;
    for (; offset < kImageHeaderBytes && offset < bufferSize; ++offset) buffer[offset] = header[offset];
    for (int64_t row = 0; row < height && offset < bufferSize; ++row) {
        const int y = top + int(row);
        for (int64_t byteIndex = 0; byteIndex < rowBytes(width) && offset < bufferSize; ++byteIndex) {
            uint8_t packed = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int64_t column = byteIndex * 8 + bit;
                const int64_t x = left + column;
                if (column < width && screen_.contains(int(std::min<int64_t>(x, INT32_MAX)), y) &&
                    screen_.get(int(x), y) != 0)
                    packed |= uint8_t(0x80 >> bit);
            }
            buffer[offset++] = packed;
        }
    }
}

void Graphics::putImage(int16_t x, int16_t y, const uint8_t* buffer, size_t bufferSize) {
    if (buffer == nullptr || bufferSize < kImageHeaderBytes) return;
    const int width = (buffer[0] | buffer[1] << 8) + 1;
    const int height = (buffer[2] | buffer[3] << 8) + 1;
    if (x < 0 || x + width - 1 >= kScreenWidth || y < 0) return;
    const int rows = std::min(height, kScreenHeight - y);
    if (rows <= 1) return;
    const size_t bytesPerRow = size_t(rowBytes(width));
    // A buffer too short for the rows to be drawn holds no proper image: nothing is drawn.
    if (kImageHeaderBytes + bytesPerRow * size_t(rows) > bufferSize) return;
    for (int row = 0; row < rows; ++row) {
        const uint8_t* source = buffer + kImageHeaderBytes + bytesPerRow * size_t(row);
        uint8_t* target = screen_.row(y + row) + x;
        for (int column = 0; column < width; ++column)
            target[column] = (source[column / 8] >> (7 - column % 8)) & 1;
    }
}

}  // namespace lantern
