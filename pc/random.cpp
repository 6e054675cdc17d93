#include "pc/random.h"

namespace lantern {

uint16_t RandomSource::next(uint16_t bound) {
    // A 32-bit linear congruential generator with the period's constants; the high word
    // scaled by the bound gives an even spread without division bias to speak of.
    state_ = state_ * 134775813u + 1u;
    return uint16_t((uint64_t(state_) * bound) >> 32);
}

}  // namespace lantern
