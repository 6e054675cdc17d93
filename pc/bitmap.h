#pragma once
// A one-bit picture, packed: each row is a run of 64-bit words, the first pixel of a word
// in its highest bit, the bits past the width always 0. Spans, fills and glyph rows are
// written a word at a time; get() and set() reach single pixels. It knows nothing of
// drawing.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lantern {

class Bitmap {
public:
    using Word = uint64_t;
    static constexpr int kWordPixels = 64;

    Bitmap(int width, int height)
        : width_(width), height_(height), wordsPerRow_((width + kWordPixels - 1) / kWordPixels),
          words_(size_t(wordsPerRow_) * size_t(height)) {}  // value-initialised: all unlit

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // 0 (unlit) or 1 (lit).
    uint8_t get(int x, int y) const { return uint8_t((rowWords(y)[x / kWordPixels] >> (63 - x % kWordPixels)) & 1); }
    // Lights the pixel when value is not 0.
    void set(int x, int y, uint8_t value) {
        Word& word = rowWords(y)[x / kWordPixels];
        const Word bit = Word{1} << (63 - x % kWordPixels);
        word = value != 0 ? word | bit : word & ~bit;
    }

    int wordsPerRow() const { return wordsPerRow_; }
    Word* rowWords(int y) { return &words_[size_t(y) * size_t(wordsPerRow_)]; }
    const Word* rowWords(int y) const { return &words_[size_t(y) * size_t(wordsPerRow_)]; }

    // The 64 pixels from x on (x may be anywhere) as a word, pixel x highest; pixels off
    // the row read as unlit.
    Word readBits(int y, int x) const {
        if (x <= -kWordPixels || x >= width_) return 0;
        const Word* row = rowWords(y);
        if (x < 0) return row[0] >> -x;
        const int index = x / kWordPixels;
        const int shift = x % kWordPixels;
        Word bits = row[index] << shift;
        if (shift != 0 && index + 1 < wordsPerRow_) bits |= row[index + 1] >> (kWordPixels - shift);
        return bits;
    }
    // Replaces count (1 ... 64) pixels from x on with the highest bits of `bits`; the pixels
    // must lie on the row.
    void writeBits(int y, int x, int count, Word bits) {
        Word* row = rowWords(y);
        const Word keep = count == kWordPixels ? 0 : ~Word{0} >> count;  // bits after the count
        bits &= ~keep;
        const int index = x / kWordPixels;
        const int shift = x % kWordPixels;
        row[index] = (row[index] & ~(~keep >> shift)) | (bits >> shift);
        if (shift + count > kWordPixels) {
            const int back = kWordPixels - shift;
            row[index + 1] = (row[index + 1] & ~(~keep << back)) | (bits << back);
        }
    }
    // Copies count pixels from x on (all on the row) into words, the first pixel the highest
    // bit of out[0]; the bits after the count are 0.
    void readRun(int y, int x, int count, Word* out) const {
        const Word* row = rowWords(y) + x / kWordPixels;
        const int shift = x % kWordPixels;
        const int words = (count + kWordPixels - 1) / kWordPixels;
        const int wordsAfter = wordsPerRow_ - x / kWordPixels;  // row[0 ... wordsAfter - 1] exist
        for (int k = 0; k < words; ++k) {
            Word bits = row[k] << shift;
            if (shift != 0 && k + 1 < wordsAfter) bits |= row[k + 1] >> (kWordPixels - shift);
            out[k] = bits;
        }
        if (count % kWordPixels != 0) out[words - 1] &= ~(~Word{0} >> (count % kWordPixels));
    }
    // Replaces count pixels from x on (all on the row) with the bits of words laid out as
    // readRun gives them.
    void writeRun(int y, int x, int count, const Word* bits) {
        Word* row = rowWords(y) + x / kWordPixels;
        const int shift = x % kWordPixels;
        const int end = shift + count;  // in pixels from row[0]'s first
        const int words = (end + kWordPixels - 1) / kWordPixels;
        const int sourceWords = (count + kWordPixels - 1) / kWordPixels;
        Word carry = 0;
        for (int k = 0; k < words; ++k) {
            const Word source = k < sourceWords ? bits[k] : 0;
            const Word shifted = shift == 0 ? source : (source >> shift) | carry;
            carry = shift == 0 ? 0 : source << (kWordPixels - shift);
            Word mask = ~Word{0};
            if (k == 0) mask &= ~Word{0} >> shift;
            if (k == words - 1 && end % kWordPixels != 0) mask &= ~(~Word{0} >> (end % kWordPixels));
            row[k] = (row[k] & ~mask) | (shifted & mask);
        }
    }
    // Lights (lit) or clears the pixels from x on where `bits` has a bit, pixel x the
    // highest; the parts off the row are left out.
    void mergeBits(int y, int x, Word bits, bool lit) {
        if (x <= -kWordPixels || x >= width_ || y < 0 || y >= height_) return;
        if (x < 0) {
            bits <<= -x;
            x = 0;
        }
        if (x + kWordPixels > width_) bits &= ~(~Word{0} >> (width_ - x));  // the first width - x pixels
        Word* row = rowWords(y);
        const int index = x / kWordPixels;
        const int shift = x % kWordPixels;
        const Word first = bits >> shift;
        const Word second = shift == 0 ? 0 : bits << (kWordPixels - shift);
        row[index] = lit ? row[index] | first : row[index] & ~first;
        if (second != 0) row[index + 1] = lit ? row[index + 1] | second : row[index + 1] & ~second;
    }
    // Pixels left ... right of row y (on the row, left <= right) from pattern, a word that
    // repeats every 8 pixels from x = 0: the bits where `pattern` has them at the same column.
    void fillSpan(int y, int left, int right, Word pattern) {
        Word* row = rowWords(y);
        const int first = left / kWordPixels;
        const int last = right / kWordPixels;
        const Word firstMask = ~Word{0} >> (left % kWordPixels);
        const Word lastMask = ~Word{0} << (63 - right % kWordPixels);
        if (first == last) {
            const Word mask = firstMask & lastMask;
            row[first] = (row[first] & ~mask) | (pattern & mask);
            return;
        }
        row[first] = (row[first] & ~firstMask) | (pattern & firstMask);
        for (int i = first + 1; i < last; ++i) row[i] = pattern;
        row[last] = (row[last] & ~lastMask) | (pattern & lastMask);
    }

    // Row y as (width + 7) / 8 bytes, the first pixel in the highest bit of the first byte.
    void packedRow(int y, uint8_t* bytes) const {
        const Word* row = rowWords(y);
        const int count = (width_ + 7) / 8;
        int i = 0;
        // Whole words go out eight bytes at once: a word's bytes, highest first.
        for (; i + 8 <= count; i += 8) {
            Word bigEndian = row[i / 8];
            if constexpr (std::endian::native == std::endian::little) bigEndian = __builtin_bswap64(bigEndian);
            std::memcpy(bytes + i, &bigEndian, sizeof bigEndian);
        }
        for (; i < count; ++i) bytes[i] = uint8_t(row[i / 8] >> (56 - 8 * (i % 8)));
    }
    // Row y as one byte per pixel, 0 or 1.
    void unpackedRow(int y, uint8_t* pixels) const {
        const Word* row = rowWords(y);
        for (int x = 0; x < width_; ++x) pixels[x] = uint8_t((row[x / kWordPixels] >> (63 - x % kWordPixels)) & 1);
    }

    // Lit pixels in the whole picture.
    long litCount() const {
        long lit = 0;
        for (Word word : words_) lit += std::popcount(word);
        return lit;
    }
    // The bytes the pixels take.
    size_t byteSize() const { return words_.size() * sizeof(Word); }
    void clear() { std::memset(words_.data(), 0, byteSize()); }

    bool operator==(const Bitmap&) const = default;

private:
    int width_;
    int height_;
    int wordsPerRow_;
    std::vector<Word> words_;
};

}  // namespace lantern
