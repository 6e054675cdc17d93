#pragma once
// The program's random numbers: never seeded, so every run draws the same sequence.

#include <cstdint>

namespace lantern {

class RandomSource {
public:
    // A whole number from 0 up to, not including, bound (0 for a bound of 0).
    uint16_t next(uint16_t bound);

private:
    uint32_t state_ = 0;
};

}  // namespace lantern
