/*
 * Loads 8x8 PSF1 console fonts, plain or gzip-compressed, with a Unicode map taken from the PSF's
 * own table, from a screen font map file or from code page 865. It then merges several fonts into
 * one code page 437 glyph table. parseConsoleFontSource turns a command-line argument into a
 * ConsoleFontSource. loadConsoleFont reads the glyphs, fills positionOf and drops entries outside
 * the permitted position ranges. buildCp437Table looks up each code page 437 character in the
 * fonts in order of preference. positionOf is filled with emplace, so when a character is mapped
 * more than once, the first position seen is the one kept.
 */
#include "tools/fontgen/console_fonts.h"

#include <zlib.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "pc/cp437.h"

namespace lantern::fontgen {

namespace {

// The two bytes that every accepted font must start with.
constexpr uint8_t kPsf1Magic0 = 0x36, kPsf1Magic1 = 0x04;
// Bits of header byte 2: the first selects 512 glyphs instead of 256, and either of the other two
// means a Unicode table follows the glyphs.
constexpr uint8_t kPsf1Has512Glyphs = 0x01, kPsf1HasTable = 0x02, kPsf1HasSequences = 0x04;
// In the Unicode table, 0xFFFF ends one glyph's entries and 0xFFFE begins its combining sequences.
constexpr uint16_t kPsf1Separator = 0xFFFF, kPsf1SequenceStart = 0xFFFE;

// Reads a file whole; gzip-compressed files are expanded, plain ones read as they are.
std::string readMaybeCompressed(const std::filesystem::path& file) {
    // zlib's gzopen also reads files that are not gzip-compressed, returning their bytes
    // unchanged.
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in) throw std::runtime_error("cannot open " + file.string());
    std::string content;
    char buffer[16384];
    int count;
    while ((count = gzread(in, buffer, sizeof buffer)) > 0) content.append(buffer, size_t(count));
    const bool failed = count < 0;
    gzclose(in);
    if (failed) throw std::runtime_error("cannot read " + file.string());
    return content;
}

std::string stemOf(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    // Cuts at the first dot, so "font.psf.gz" gives "font".
    return name.substr(0, name.find('.'));
}

// A screen font map: lines "POSITION[-POSITION] idem | U+XXXX [U+XXXX ...] | U+XXXX-U+XXXX",
// '#' starting a comment. Positions may be hexadecimal (0x..), octal or decimal.
void readScreenFontMap(const std::filesystem::path& file, ConsoleFont& font) {
    std::istringstream lines(readMaybeCompressed(file));
    std::string line;
    auto codePoint = [&](const std::string& token) -> char32_t {
        if (token.size() < 3 || (token[0] != 'U' && token[0] != 'u') || token[1] != '+')
            throw std::runtime_error(file.string() + ": bad code point '" + token + "'");
        // Reads the hex digits after "U+", so "U+00E9" becomes 0xE9.
        return char32_t(std::stoul(token.substr(2), nullptr, 16));
    };
    while (std::getline(lines, line)) {
        // The comment is removed before tokenising, so a line that holds only a comment or blanks
        // has no first token and is skipped.
        line = line.substr(0, line.find('#'));
        std::istringstream tokens(line);
        std::string positions;
        if (!(tokens >> positions)) continue;
        const size_t dash = positions.find('-');
        // Base 0 reads "0x20" as hexadecimal, a leading 0 as octal and anything else as decimal.
        const int first = int(std::stoul(positions.substr(0, dash), nullptr, 0));
        const int last = dash == std::string::npos ? first : int(std::stoul(positions.substr(dash + 1), nullptr, 0));
        std::string target;
        while (tokens >> target) {
            if (target == "idem") {
                // Each position maps to the code point equal to itself, so 0x41 maps to U+0041.
                for (int p = first; p <= last; ++p) font.positionOf.emplace(char32_t(p), p);
            } else if (const size_t rangeDash = target.find('-'); rangeDash != std::string::npos) {
                const char32_t base = codePoint(target.substr(0, rangeDash));
                for (int p = first; p <= last; ++p) font.positionOf.emplace(base + char32_t(p - first), p);
            } else {
                // A single code point goes to every position in the range; emplace keeps only the
                // first of them.
                for (int p = first; p <= last; ++p) font.positionOf.emplace(codePoint(target), p);
            }
        }
    }
}

// The table after a PSF1 font's glyphs: per glyph, little-endian 16-bit code points up to
// 0xFFFF; after 0xFFFE come combining sequences, which a single code does not use.
void readPsf1Table(const std::string& data, size_t offset, int glyphCount, ConsoleFont& font,
                   const std::filesystem::path& file) {
    // Entries are read glyph by glyph in position order, each glyph's list ending at 0xFFFF.
    for (int position = 0; position < glyphCount; ++position) {
        bool inSequences = false;
        // Runs out of data with an exception rather than reading past the end.
        for (;;) {
            if (offset + 2 > data.size()) throw std::runtime_error(file.string() + ": Unicode table cut short");
            const uint16_t value = uint16_t(uint8_t(data[offset]) | uint8_t(data[offset + 1]) << 8);
            offset += 2;
            if (value == kPsf1Separator) break;
            // The flag is set before the check below, so 0xFFFE and all entries after it up to
            // this glyph's 0xFFFF are skipped. It is reset for the next glyph.
            if (value == kPsf1SequenceStart) inSequences = true;
            if (!inSequences) font.positionOf.emplace(char32_t(value), position);
        }
    }
}

}  // namespace

ConsoleFont loadConsoleFont(const ConsoleFontSource& source) {
    const std::string data = readMaybeCompressed(source.font);
    const std::string fileName = source.font.string();
    if (data.size() < 4 || uint8_t(data[0]) != kPsf1Magic0 || uint8_t(data[1]) != kPsf1Magic1)
        throw std::runtime_error(fileName + ": not a PSF1 font");
    const uint8_t mode = uint8_t(data[2]);
    const int height = uint8_t(data[3]);
    // Each glyph is then 8 bytes, one per row.
    if (height != 8) throw std::runtime_error(fileName + ": glyphs are not 8 rows high");
    const int glyphCount = (mode & kPsf1Has512Glyphs) ? 512 : 256;
    // Glyphs start after the 4-byte header: 256 glyphs put the table at 4 + 2048 = 2052, and 512
    // glyphs put it at 4100.
    const size_t tableOffset = 4 + size_t(glyphCount) * 8;
    if (data.size() < tableOffset) throw std::runtime_error(fileName + ": glyphs cut short");

    ConsoleFont font;
    font.name = stemOf(source.font);
    font.glyphs.resize(size_t(glyphCount));
    for (int position = 0; position < glyphCount; ++position)
        for (int row = 0; row < 8; ++row) font.glyphs[size_t(position)][size_t(row)] = uint8_t(data[4 + size_t(position) * 8 + size_t(row)]);

    if (source.mapping == "psf") {
        // Either table bit is enough.
        if (!(mode & (kPsf1HasTable | kPsf1HasSequences))) throw std::runtime_error(fileName + ": has no Unicode table");
        readPsf1Table(data, tableOffset, glyphCount, font, source.font);
    } else if (source.mapping == "cp865") {
        // Code page 865 is code page 437 with three characters changed for Danish and Norwegian.
        for (int position = 0; position < 256; ++position) {
            char32_t character = kCp437ToUnicode[size_t(position)];
            if (position == 0x9B) character = 0x00F8;  // o with stroke, for the cent sign
            if (position == 0x9D) character = 0x00D8;  // O with stroke, for the yen sign
            if (position == 0xAF) character = 0x00A4;  // currency sign, for the right guillemet
            font.positionOf.emplace(character, position);
        }
    } else {
        readScreenFontMap(source.mapping, font);
    }
    if (!source.positions.empty()) {
        // Keeps only the entries whose position lies in some inclusive range, so "@0-127" drops
        // every mapping to positions 128 and above.
        std::erase_if(font.positionOf, [&](const auto& entry) {
            return std::none_of(source.positions.begin(), source.positions.end(), [&](const auto& range) {
                return entry.second >= range.first && entry.second <= range.second;
            });
        });
    }
    return font;
}

ConsoleFontSource parseConsoleFontSource(const std::string& argument) {
    const size_t equals = argument.find('=');
    // Splits at the first '='. Text with no '=', or with nothing before or after it, is refused.
    if (equals == std::string::npos || equals == 0 || equals + 1 == argument.size())
        throw std::runtime_error("expected FONT=MAPPING, got '" + argument + "'");
    ConsoleFontSource source{argument.substr(0, equals), argument.substr(equals + 1), {}};
    const size_t at = source.mapping.find('@');
    if (at == std::string::npos) return source;
    std::istringstream ranges(source.mapping.substr(at + 1));
    // Whatever follows '@' is removed from the mapping, leaving only the file name or keyword.
    source.mapping.resize(at);
    std::string range;
    while (std::getline(ranges, range, ',')) {
        const size_t dash = range.find('-');
        try {
            const int first = int(std::stoul(range.substr(0, dash), nullptr, 0));
            // A range with no dash is a single position, such as "0x41" for 0x41-0x41.
            const int last = dash == std::string::npos ? first : int(std::stoul(range.substr(dash + 1), nullptr, 0));
            source.positions.emplace_back(first, last);
        } catch (const std::exception&) {
            // Any conversion failure is reported with both the range and the whole argument.
            throw std::runtime_error("bad position range '" + range + "' in '" + argument + "'");
        }
    }
    return source;
}

std::array<Cp437Glyph, 256> buildCp437Table(const std::vector<ConsoleFont>& fontsByPreference) {
    std::array<Cp437Glyph, 256> table;
    for (size_t code = 0; code < 256; ++code) {
        // Each code starts as the fallback box and is replaced by the first font that has its
        // character.
        table[code] = {kFallbackBox, "fallback box"};
        for (const ConsoleFont& font : fontsByPreference) {
            const auto found = font.positionOf.find(kCp437ToUnicode[code]);
            // A mapping to a position past the font's glyph list is skipped, and the next font is
            // tried.
            if (found == font.positionOf.end() || size_t(found->second) >= font.glyphs.size()) continue;
            table[code] = {font.glyphs[size_t(found->second)], font.name};
            break;
        }
    }
    // The book's texts expect a zero that looks like the capital O.
    table['0'] = table['O'];
    return table;
}

}  // namespace lantern::fontgen
