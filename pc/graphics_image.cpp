// Saved screen areas: two little-endian 16-bit numbers, width - 1 and height - 1, then the
// rows from the top, each of (width + 7) / 8 bytes with the first pixel in the highest bit.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "pc/graphics.h"

namespace lantern {
namespace {

constexpr size_t kImageHeaderBytes = 4;
constexpr int64_t kImageSizeExtraBytes = 6;

// A word read from or written to bytes in the order of the image rows, first byte highest.
Bitmap::Word bigEndian(Bitmap::Word word) {
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(word);
    return word;
}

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
    const size_t bytesPerRow = size_t(rowBytes(width));
    // The last byte of a row keeps only the pixels of the area; the rest of it is 0.
    const uint8_t lastByteMask = uint8_t(0xFF00 >> (width % 8 == 0 ? 8 : width % 8));
    for (int64_t row = 0; row < height && offset < bufferSize; ++row) {
        const int y = top + int(row);
        const size_t bytes = std::min(bytesPerRow, bufferSize - offset);
        uint8_t* out = buffer + offset;
        if (y < 0 || y >= kScreenHeight) {
            std::memset(out, 0, bytes);
        } else if (left >= 0 && left + width <= kScreenWidth) {
            // Each word of the row shifted into place and stored as eight bytes at once.
            const Bitmap::Word* source = screen_.rowWords(y) + left / Bitmap::kWordPixels;
            const int shift = left % Bitmap::kWordPixels;
            const size_t wordsOnRow = size_t(screen_.wordsPerRow() - left / Bitmap::kWordPixels);
            size_t byte = 0;
            size_t k = 0;
            const auto wordAt = [&](size_t index) {
                Bitmap::Word bits = source[index] << shift;
                if (shift != 0 && index + 1 < wordsOnRow) bits |= source[index + 1] >> (Bitmap::kWordPixels - shift);
                return bits;
            };
            for (; byte + 8 <= bytes; ++k, byte += 8) {
                const Bitmap::Word bits = bigEndian(wordAt(k));
                std::memcpy(out + byte, &bits, 8);
            }
            if (byte < bytes) {
                const Bitmap::Word bits = wordAt(k);
                for (size_t i = 0; byte < bytes; ++byte, ++i) out[byte] = uint8_t(bits >> (56 - 8 * i));
            }
            if (bytes == bytesPerRow) out[bytes - 1] &= lastByteMask;
        } else {
            // Eight bytes at a time from 64 pixels read at any bit offset of the row.
            for (size_t byte = 0; byte < bytes; byte += 8) {
                // Big-endian, so the highest bit (the first pixel) lands in the first byte.
                const Bitmap::Word bits = bigEndian(screen_.readBits(y, left + int(byte * 8)));
                std::memcpy(out + byte, &bits, std::min<size_t>(8, bytes - byte));
            }
            if (bytes == bytesPerRow) out[bytes - 1] &= lastByteMask;
        }
        offset += bytes;
    }
}

void Graphics::putImage(int16_t x, int16_t y, const uint8_t* buffer, size_t bufferSize) {
    if (!painting()) return;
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
        // 64 pixels to a word: eight source bytes, the first the highest.
        Bitmap::Word words[kScreenWidth / Bitmap::kWordPixels];
        for (int column = 0, k = 0; column < width; column += Bitmap::kWordPixels, ++k) {
            const size_t first = size_t(column / 8);
            Bitmap::Word bits = 0;
            if (first + 8 <= bytesPerRow) {
                std::memcpy(&bits, source + first, 8);
                bits = bigEndian(bits);
            } else {
                for (size_t i = first; i < bytesPerRow; ++i) bits |= Bitmap::Word(source[i]) << (56 - 8 * (i - first));
            }
            words[k] = bits;
        }
        screen_.writeRun(y + row, x, width, words);
    }
}

}  // namespace lantern
