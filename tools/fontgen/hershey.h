#pragma once
// The Hershey fonts' JHF files and their conversion to the Triplex font's units.

#include <filesystem>
#include <vector>

namespace lantern::fontgen {

// A JHF glyph as stored: bounds and vertices in Hershey coordinates (y grows downwards,
// each value a character's offset from 'R'); a pen-up marker lifts the pen before the next
// vertex.
struct HersheyVertex {
    int x;
    int y;
    bool penDown;  // false: this vertex starts a new stroke
};

struct HersheyGlyph {
    int number;  // the Hershey glyph number
    int left;
    int right;
    std::vector<HersheyVertex> vertices;
};

// Every glyph of a JHF file, in file order. Records may be wrapped over several lines.
// Throws std::runtime_error when the file cannot be read or a record is malformed.
std::vector<HersheyGlyph> readJhf(const std::filesystem::path& file);

struct TriplexPoint {
    int x;  // from the glyph's left bound
    int y;  // upwards from the baseline
    bool penDown;
};

struct TriplexGlyph {
    int advance;
    std::vector<TriplexPoint> points;
};

// The glyphs of characters 32 ... 126 (index 0 is the space) from a Roman triplex JHF file
// whose glyphs are in ASCII order. The baseline is taken from the capital H, and the file
// is checked to be in that order (letters and digits carry their known Hershey numbers)
// and to have capitals 21 units high and descenders 7 deep; a failed check throws
// std::runtime_error. A glyph with strokes but a right bound not right of its left bound
// (a fault of the file's data) gets its right margin equal to its left one.
std::vector<TriplexGlyph> triplexFromJhf(const std::vector<HersheyGlyph>& glyphs);

}  // namespace lantern::fontgen
