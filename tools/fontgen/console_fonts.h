#pragma once
// The 8x8 console fonts of the Linux console (PSF1 files, gzip-compressed) and the
// Unicode tables that say which character each glyph position holds, combined into one
// code page 437 table.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lantern::fontgen {

using Glyph8x8 = std::array<uint8_t, 8>;  // row bytes from the top, high bit leftmost

// Where to find a font's Unicode table: a screen font map file (.sfm, maybe gzipped), the
// table inside the PSF file itself, or code page 865 (for a font that has neither). A font
// whose map is wrong for some positions can be limited to the positions known to be right.
struct ConsoleFontSource {
    std::filesystem::path font;
    std::string mapping;                          // a .sfm path, "psf" or "cp865"
    std::vector<std::pair<int, int>> positions;   // inclusive ranges used; empty: all
};

struct ConsoleFont {
    std::string name;  // the file name without its suffixes, for the generated comments
    std::vector<Glyph8x8> glyphs;
    std::map<char32_t, int> positionOf;  // the first glyph position holding each character
};

// Throws std::runtime_error naming the file when it cannot be read or is not an 8x8 PSF1 font.
ConsoleFont loadConsoleFont(const ConsoleFontSource& source);

// Parses "FONT=MAPPING" or "FONT=MAPPING@FIRST-LAST,FIRST-LAST..." (positions in decimal
// or 0x hexadecimal) as given on the generator's command line.
ConsoleFontSource parseConsoleFontSource(const std::string& argument);

struct Cp437Glyph {
    Glyph8x8 rows;
    std::string origin;  // the font it came from, or "fallback box"
};

// Shown for a code page 437 character that none of the fonts holds.
constexpr Glyph8x8 kFallbackBox{0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};

// Each code takes its character's glyph from the first font (in the given order) that holds
// it, else the fallback box. The digit 0 then takes the glyph of the capital O.
std::array<Cp437Glyph, 256> buildCp437Table(const std::vector<ConsoleFont>& fontsByPreference);

}  // namespace lantern::fontgen
