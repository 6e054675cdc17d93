#pragma once
// Code page 437, the character set of the PC's text screen, as Unicode code points: the
// character each code stands for, so that its glyph can be looked up in any font that
// comes with a Unicode table. A character-set mapping, not a font.

#include <array>
#include <cstdint>

namespace lantern::fontgen {

// Codes 1 ... 31 and 127 are the PC's picture characters (smiling face, hearts, arrows,
// house), not control codes; code 0 is the null character (blank).
extern const std::array<char32_t, 256> kCp437ToUnicode;

}  // namespace lantern::fontgen
