// Blank fonts until the generated ones land; delete then.
#include "platform/fonts.h"

namespace lantern {

const std::array<uint8_t, 8>& glyph8x8(uint8_t) {
    static const std::array<uint8_t, 8> blank{};
    return blank;
}

const StrokeGlyph& triplexGlyph(uint8_t) {
    static const StrokeGlyph blank{0, {}};
    return blank;
}

}  // namespace lantern
