#pragma once
// A one-bit picture: one byte per pixel holding 0 (unlit) or 1 (lit). The painter writes
// it; frontends and PNG writers read it. It knows nothing of drawing.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lantern {

class Bitmap {
public:
    Bitmap(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    uint8_t get(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    void set(int x, int y, uint8_t value) { pixels_[size_t(y) * width_ + x] = value; }
    uint8_t* row(int y) { return &pixels_[size_t(y) * width_]; }
    const uint8_t* row(int y) const { return &pixels_[size_t(y) * width_]; }
    void clear() { std::fill(pixels_.begin(), pixels_.end(), uint8_t{0}); }

    bool operator==(const Bitmap&) const = default;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace lantern
