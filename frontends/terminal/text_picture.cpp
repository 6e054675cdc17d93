// The character modes: the drawing in braille (2x4 dots a cell), and in text mode the
// words as characters where they stand and the text screen as it is.

#include <algorithm>

#include "frontends/terminal/terminal_picture.h"

namespace lantern {

namespace {

// The ANSI foreground colour closest to an RGBI colour (ANSI counts red, green, blue the
// other way round).
std::string colourSequence(int colour) {
    const int rgb = (colour & 4 ? 1 : 0) | (colour & 2 ? 2 : 0) | (colour & 1 ? 4 : 0);
    return "\x1b[0;" + std::to_string((colour & 8 ? 90 : 30) + rgb) + "m";
}

// The pixels [first, end) of a dot among `dots` dots across `pixels` pixels; at least one.
std::pair<int, int> pixelRange(int dot, int dots, int pixels) {
    const int first = int(int64_t(dot) * pixels / dots);
    const int end = std::max(first + 1, int(int64_t(dot + 1) * pixels / dots));
    return {first, std::min(end, pixels)};
}

// Each cell of the area as the characters it shows ("" is blank).
using CellGrid = std::vector<std::string>;

// The frame in braille over the whole grid: a dot is raised when any pixel under it is lit,
// so that thin lines survive the scaling down.
void drawBraille(const Frame& frame, int columns, int rows, CellGrid& cells) {
    static constexpr uint8_t kDotBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    const Bitmap& pixels = frame.pixels;
    for (int row = 0; row < rows; ++row) {
        std::vector<uint8_t> bits(size_t(columns), 0);
        for (int dy = 0; dy < 4; ++dy) {
            const auto [top, bottom] = pixelRange(row * 4 + dy, rows * 4, pixels.height());
            for (int dot = 0; dot < columns * 2; ++dot) {
                const auto [left, right] = pixelRange(dot, columns * 2, pixels.width());
                bool lit = false;
                for (int y = top; y < bottom && !lit; ++y)
                    for (int x = left; x < right && !lit; ++x) lit = pixels.get(x, y) != 0;
                if (lit) bits[size_t(dot / 2)] |= kDotBits[dy][dot % 2];
            }
        }
        for (int column = 0; column < columns; ++column) {
            std::string& cell = cells[size_t(row) * size_t(columns) + size_t(column)];
            cell.clear();
            if (bits[size_t(column)] != 0) appendUtf8(cell, char32_t(0x2800 + bits[size_t(column)]));
        }
    }
}

// A line of words as the picture shows it: pieces drawn side by side on the same row (the
// text blocks type a glyph at a time, in cells a pixel wider than the glyphs) joined into
// one run of characters, a blank between words, and the pixels they cover.
struct WordRun {
    std::string text;              // code page 437
    int left, top, right, bottom;  // pixels, right and bottom excluded
};

std::vector<WordRun> wordRuns(const std::vector<TextMirror::Piece>& pieces) {
    // Up to two blank cells (of 9 pixels) between pieces keep them on one run.
    constexpr int kBlankCell = 9, kMostBlanks = 2;
    std::vector<WordRun> runs;
    for (const TextMirror::Piece& piece : pieces) {
        const int gap = runs.empty() ? -1 : piece.x - runs.back().right;
        if (!runs.empty() && piece.y == runs.back().top && piece.y + piece.height == runs.back().bottom && gap >= 0 &&
            gap < (kMostBlanks + 1) * kBlankCell) {
            WordRun& run = runs.back();
            run.text.append(size_t((gap + 3) / kBlankCell), ' ');
            run.text += piece.text;
            run.right = piece.x + piece.width;
        } else {
            runs.push_back({piece.text, piece.x, piece.y, piece.x + piece.width, piece.y + piece.height});
        }
    }
    return runs;
}

// The words drawn on the graphics screen, each line at the cell its place scales to, its
// characters side by side. A line that would land on another (the grid has fewer rows than
// the screen's text rows) goes to the nearest free row, below first. The braille is
// cleared under the words and along the row they are written on.
void drawWords(const std::vector<TextMirror::Piece>& words, int columns, int rows, CellGrid& cells) {
    std::vector<bool> taken(cells.size(), false);
    const auto at = [&](int row, int column) { return size_t(row) * size_t(columns) + size_t(column); };
    for (const WordRun& run : wordRuns(words)) {
        const int length = std::min(int(run.text.size()), columns);
        // Every cell a pixel of the words lies in: the last pixel's cell is included.
        const int left = std::clamp(int(int64_t(run.left) * columns / kScreenWidth), 0, columns - 1);
        const int right =
            std::clamp(int((int64_t(run.right) * columns + kScreenWidth - 1) / kScreenWidth), left + 1, columns);
        const int top = std::clamp(int(int64_t(run.top) * rows / kScreenHeight), 0, rows - 1);
        const int bottom =
            std::clamp(int((int64_t(run.bottom) * rows + kScreenHeight - 1) / kScreenHeight), top + 1, rows);
        for (int row = top; row < bottom; ++row)
            for (int column = left; column < right; ++column)
                if (!taken[at(row, column)]) cells[at(row, column)].clear();
        // A line near the right edge is moved left so that it is whole.
        const int first = std::min(left, columns - length);
        const auto isFree = [&](int row) {
            for (int k = 0; k < length; ++k)
                if (taken[at(row, first + k)]) return false;
            return true;
        };
        int row = top;
        for (int distance = 1; !isFree(row) && distance < rows; ++distance) {
            if (top + distance < rows && isFree(top + distance)) row = top + distance;
            else if (top - distance >= 0 && isFree(top - distance)) row = top - distance;
        }
        for (int k = 0; k < length; ++k) {
            std::string& cell = cells[at(row, first + k)];
            cell.clear();
            if (run.text[size_t(k)] != ' ') appendCp437AsUtf8(cell, run.text[size_t(k)]);
            if (cell == " ") cell.clear();
            taken[at(row, first + k)] = true;
        }
    }
}

// The text screen as it is, the rows that fit (those around the cursor when not all do).
void drawTextScreen(const TextScreen& screen, int columns, int rows, CellGrid& cells) {
    const int shown = std::min(rows, kTextRows);
    const int first = std::clamp(screen.cursorRow() - shown + 1, 1, kTextRows - shown + 1);
    for (int row = 0; row < shown; ++row) {
        for (int column = 0; column < std::min(columns, kTextColumns); ++column) {
            std::string& cell = cells[size_t(row) * size_t(columns) + size_t(column)];
            cell.clear();
            appendCp437AsUtf8(cell, char(screen.at(column + 1, first + row)));
            if (cell == " ") cell.clear();
        }
    }
}

class CharacterWriter : public PictureWriter {
public:
    explicit CharacterWriter(bool wordsAsText) : wordsAsText_(wordsAsText) {}

    std::string update(const ScreenContent& content, const PictureArea& area) override {
        CellGrid cells(size_t(area.columns) * size_t(area.rows));
        if (!content.graphicsMode && wordsAsText_ && content.textScreen != nullptr) {
            drawTextScreen(*content.textScreen, area.columns, area.rows, cells);
        } else {
            // 4:3 on cells about twice as high as wide: columns = rows * 8 / 3. Text mode
            // takes 80 columns when it can even so, a column for each of the screen's text
            // columns, so that words drawn letter by letter keep every letter.
            int columns = std::min(area.columns, std::max(1, area.rows * 8 / 3));
            if (wordsAsText_) columns = std::max(columns, std::min(area.columns, kTextColumns));
            const int rows = std::min(area.rows, std::max(1, columns * 3 / 8));
            CellGrid picture(size_t(columns) * size_t(rows));
            drawBraille(content.frame, columns, rows, picture);
            if (wordsAsText_ && content.graphicsMode && content.words != nullptr)
                drawWords(*content.words, columns, rows, picture);
            const int left = (area.columns - columns) / 2;
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column)
                    cells[size_t(row) * size_t(area.columns) + size_t(left + column)] =
                        std::move(picture[size_t(row) * size_t(columns) + size_t(column)]);
        }
        std::string out;
        const bool whole = area != area_ || content.frame.colour != colour_ || shown_.size() != cells.size();
        if (whole) {
            shown_.assign(cells.size(), "");
            out += colourSequence(content.frame.colour);
            for (int row = 0; row < area.rows; ++row)
                out += "\x1b[" + std::to_string(area.row + row + 1) + ";" + std::to_string(area.column + 1) + "H\x1b[" +
                       std::to_string(area.columns) + "X";
            area_ = area;
            colour_ = content.frame.colour;
        }
        // Each row's changed cells, a run at a time; runs a few cells apart are sent as one.
        constexpr int kJoinGap = 4;
        for (int row = 0; row < area.rows; ++row) {
            const size_t base = size_t(row) * size_t(area.columns);
            int column = 0;
            while (column < area.columns) {
                if (cells[base + size_t(column)] == shown_[base + size_t(column)]) {
                    ++column;
                    continue;
                }
                int end = column + 1, lastChanged = column;
                while (end < area.columns && end - lastChanged <= kJoinGap) {
                    if (cells[base + size_t(end)] != shown_[base + size_t(end)]) lastChanged = end;
                    ++end;
                }
                if (out.empty()) out += colourSequence(content.frame.colour);
                out +=
                    "\x1b[" + std::to_string(area.row + row + 1) + ";" + std::to_string(area.column + column + 1) + "H";
                for (int k = column; k <= lastChanged; ++k) {
                    const std::string& cell = cells[base + size_t(k)];
                    out += cell.empty() ? " " : cell;
                    shown_[base + size_t(k)] = cell;
                }
                column = lastChanged + 1;
            }
        }
        return out;
    }

    void forget() override { shown_.clear(); }

private:
    bool wordsAsText_;
    CellGrid shown_;
    PictureArea area_{-1, -1, 0, 0, 0, 0};
    int colour_ = -1;
};

}  // namespace

std::unique_ptr<PictureWriter> makeCharacterWriter(bool wordsAsText) {
    return std::make_unique<CharacterWriter>(wordsAsText);
}

}  // namespace lantern
