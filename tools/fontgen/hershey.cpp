/*
 * Reads Hershey vector fonts in the .jhf text format and turns the Roman triplex set into glyphs
 * measured from their left bound and the baseline. readJhf parses every record of a file into a
 * HersheyGlyph with its left and right bounds and its vertices, each marked as a move or a stroke.
 * triplexFromJhf expects those records in ASCII order from space to tilde, checks them against
 * Roman triplex numbers and metrics, and converts their coordinates. Both functions throw
 * std::runtime_error on malformed or unexpected input.
 */
#include "tools/fontgen/hershey.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace lantern::fontgen {

namespace {

// 95 printable characters; the file's record i stands for character 32 + i.
constexpr int kFirstCharacter = 32, kLastCharacter = 126;
// Checked on H and p, whose extents also fix the baseline.
constexpr int kCapitalHeight = 21, kDescenderDepth = 7;
// Hershey numbers of the Roman triplex set: capitals from 3001, small letters from 3101,
// digits from 3200.
constexpr int kFirstCapitalNumber = 3001, kFirstSmallNumber = 3101, kFirstDigitNumber = 3200;

// Coordinates are letters counted from 'R': 'R' is 0, 'S' is 1 and 'Q' is -1.
int hersheyValue(char c) { return c - 'R'; }

// The width from the left bound to the right one. A glyph whose right bound is not right
// of its left bound although it has strokes (Roman triplex J carries "JJ") would overprint
// the next character; it gets as much room right of its strokes as it has left of them.
int advanceOf(const HersheyGlyph& glyph) {
    // For example, left -8 and right 8 give an advance of 16. Blank glyphs also take right minus
    // left.
    if (glyph.right > glyph.left || glyph.vertices.empty()) return glyph.right - glyph.left;
    const auto [leftmost, rightmost] = std::minmax_element(
        glyph.vertices.begin(), glyph.vertices.end(), [](const HersheyVertex& a, const HersheyVertex& b) { return a.x < b.x; });
    // For example, left -5 with strokes spanning x -3 to 2: right = 2 + (-3 - -5) = 4, which gives
    // an advance of 9.
    const int right = rightmost->x + (leftmost->x - glyph.left);
    return right - glyph.left;
}

}  // namespace

std::vector<HersheyGlyph> readJhf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto isLineBreak = [](char c) { return c == '\n' || c == '\r'; };

    std::vector<HersheyGlyph> glyphs;
    size_t at = 0;
    for (;;) {
        while (at < text.size() && isLineBreak(text[at])) ++at;
        if (at == text.size()) break;
        // The fixed header is a 5-character glyph number followed by a 3-character pair count.
        if (at + 8 > text.size()) throw std::runtime_error(file.string() + ": record header cut short");
        HersheyGlyph glyph;
        int pairCount = 0;
        try {
            glyph.number = std::stoi(text.substr(at, 5));
            pairCount = std::stoi(text.substr(at + 5, 3));
        } catch (const std::exception&) {
            throw std::runtime_error(file.string() + ": bad record header at offset " + std::to_string(at));
        }
        at += 8;
        // The pairs may run on over line breaks, which are not part of the data.
        std::string pairs;
        // The count includes the bounds pair, so 2 × pairCount characters are taken, line breaks
        // excluded.
        while (pairs.size() < size_t(pairCount) * 2 && at < text.size()) {
            if (!isLineBreak(text[at])) pairs += text[at];
            ++at;
        }
        // At least the bounds pair is needed, because pairs[0] and pairs[1] are read next.
        if (pairCount < 1 || pairs.size() < size_t(pairCount) * 2)
            throw std::runtime_error(file.string() + ": glyph " + std::to_string(glyph.number) + " cut short");
        glyph.left = hersheyValue(pairs[0]);
        glyph.right = hersheyValue(pairs[1]);
        bool penDown = false;
        for (size_t i = 2; i < pairs.size(); i += 2) {
            // The pair " R" lifts the pen; the next vertex then starts a new stroke and is not
            // joined to the previous one.
            if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
                penDown = false;
                continue;
            }
            glyph.vertices.push_back({hersheyValue(pairs[i]), hersheyValue(pairs[i + 1]), penDown});
            // Every vertex after the first one of a stroke is drawn from the vertex before it.
            penDown = true;
        }
        glyphs.push_back(std::move(glyph));
    }
    return glyphs;
}

std::vector<TriplexGlyph> triplexFromJhf(const std::vector<HersheyGlyph>& glyphs) {
    const int count = kLastCharacter - kFirstCharacter + 1;
    if (int(glyphs.size()) < count)
        throw std::runtime_error("expected at least " + std::to_string(count) + " glyphs, found " + std::to_string(glyphs.size()));
    // Character c is record c - 32, which holds only if the file is in ASCII order; the checks
    // below enforce this.
    auto glyphOf = [&](char c) -> const HersheyGlyph& { return glyphs[size_t(c - kFirstCharacter)]; };
    auto expectNumber = [&](char c, int number) {
        if (glyphOf(c).number != number)
            throw std::runtime_error(std::string("glyph for '") + c + "' is Hershey " + std::to_string(glyphOf(c).number) +
                                     ", expected " + std::to_string(number) + ": not in ASCII order");
    };
    // Spot-checks every letter and digit against the Roman triplex numbers, so a file of another
    // set or another order is refused.
    for (int i = 0; i < 26; ++i) {
        expectNumber(char('A' + i), kFirstCapitalNumber + i);
        expectNumber(char('a' + i), kFirstSmallNumber + i);
    }
    for (int i = 0; i < 10; ++i) expectNumber(char('0' + i), kFirstDigitNumber + i);
    if (!glyphOf(' ').vertices.empty()) throw std::runtime_error("the space glyph is not blank");

    auto extent = [](const HersheyGlyph& glyph) {
        const auto [low, high] = std::minmax_element(glyph.vertices.begin(), glyph.vertices.end(),
                                                     [](const HersheyVertex& a, const HersheyVertex& b) { return a.y < b.y; });
        // The smallest y is the top, because Hershey y grows downwards.
        return std::pair{low->y, high->y};  // Hershey y grows downwards: top, bottom
    };
    // The bottom of H is taken as the baseline for every glyph.
    const auto [capitalTop, baseline] = extent(glyphOf('H'));
    if (baseline - capitalTop != kCapitalHeight)
        throw std::runtime_error("capital H is " + std::to_string(baseline - capitalTop) + " units high, expected 21");
    if (extent(glyphOf('p')).second - baseline != kDescenderDepth)
        throw std::runtime_error("descender of p does not reach 7 below the baseline");

    std::vector<TriplexGlyph> triplex;
    // Only the first 95 records are converted; any later ones are ignored.
    for (int i = 0; i < count; ++i) {
        const HersheyGlyph& glyph = glyphs[size_t(i)];
        TriplexGlyph converted{advanceOf(glyph), {}};
        // x becomes the distance from the left bound, and y is flipped to grow upwards from 0 at
        // the baseline, so the top of H is 21 and the bottom of p is -7.
        for (const HersheyVertex& v : glyph.vertices) converted.points.push_back({v.x - glyph.left, baseline - v.y, v.penDown});
        triplex.push_back(std::move(converted));
    }
    return triplex;
}

}  // namespace lantern::fontgen
