#include "platform/flood_fill.h"

#include <cstring>

namespace lantern {
namespace {

constexpr uint8_t kUnlit = 0;
constexpr uint8_t kInRegion = 2;

uint64_t load8(const uint8_t* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The last index from `from` on (up to `last`) of an unbroken run of unlit pixels.
int endOfUnlitRun(const uint8_t* row, int from, int last) {
    int x = from;
    while (x + 8 <= last && load8(row + x + 1) == 0) x += 8;
    while (x < last && row[x + 1] == kUnlit) ++x;
    return x;
}

// The first index from `from` on (up to `first`, going left) of an unbroken unlit run.
int startOfUnlitRun(const uint8_t* row, int from, int first) {
    int x = from;
    while (x - 8 >= first && load8(row + x - 8) == 0) x -= 8;
    while (x > first && row[x - 1] == kUnlit) --x;
    return x;
}

}  // namespace

void FloodFiller::fill(Bitmap& target, int x, int y, const FillTile& tile) {
    if (!target.contains(x, y) || target.get(x, y) != kUnlit) return;
    findRegion(target, x, y);
    for (const Span& span : spans_)
        std::memcpy(target.row(span.y) + span.left, tile.row(span.y) + span.left,
                    size_t(span.right - span.left + 1));
}

void FloodFiller::findRegion(const Bitmap& target, int x, int y) {
    const int width = target.width();
    const int height = target.height();
    work_.assign(target.row(0), target.row(0) + size_t(width) * height);
    spans_.clear();
    seeds_.clear();
    seeds_.push_back({x, y});
    while (!seeds_.empty()) {
        const Seed seed = seeds_.back();
        seeds_.pop_back();
        uint8_t* row = &work_[size_t(seed.y) * width];
        if (row[seed.x] != kUnlit) continue;  // reached through another run meanwhile
        const int left = startOfUnlitRun(row, seed.x, 0);
        const int right = endOfUnlitRun(row, seed.x, width - 1);
        std::memset(row + left, kInRegion, size_t(right - left + 1));
        spans_.push_back({seed.y, left, right});
        if (seed.y > 0) seedRuns(seed.y - 1, left, right, width);
        if (seed.y + 1 < height) seedRuns(seed.y + 1, left, right, width);
    }
}

// Pushes one seed for each unlit run of row y that touches the columns left ... right.
void FloodFiller::seedRuns(int y, int left, int right, int width) {
    const uint8_t* row = &work_[size_t(y) * width];
    int x = left;
    while (x <= right) {
        const void* found = std::memchr(row + x, kUnlit, size_t(right - x + 1));
        if (found == nullptr) return;
        x = int(static_cast<const uint8_t*>(found) - row);
        seeds_.push_back({x, y});
        x = endOfUnlitRun(row, x, right) + 2;  // the pixel after the run is not unlit
    }
}

}  // namespace lantern
