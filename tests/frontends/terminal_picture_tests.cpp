// The terminal's pictures decoded back: the kitty protocol's and iTerm2's PNG is the frame
// pixel for pixel, sixel's images placed where the cursor put them are the frame scaled,
// after a change too (which sends only the cells that changed), and a frame shown again
// costs nothing. Text mode reads: every word of every bundled page is on one row of it.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include <fstream>
#include <sstream>

#include "frontends/headless/png_file.h"
#include "frontends/terminal/terminal_picture.h"
#include "pc/display.h"
#include "support/test_platform.h"
#include "viewer/page_presenter.h"

namespace lantern {
namespace {

std::string unbase64(std::string_view text) {
    std::string out;
    uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        int value = c >= 'A' && c <= 'Z'   ? c - 'A'
                    : c >= 'a' && c <= 'z' ? c - 'a' + 26
                    : c >= '0' && c <= '9' ? c - '0' + 52
                    : c == '+'             ? 62
                    : c == '/'             ? 63
                                           : -1;
        if (value < 0) continue;
        group = group << 6 | uint32_t(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char(group >> bits & 0xFF);
        }
    }
    return out;
}

// The payload of every chunk of the kitty protocol's commands, joined.
std::string kittyPayload(std::string_view bytes) {
    std::string data;
    for (size_t at = bytes.find("\x1b_G"); at != std::string_view::npos; at = bytes.find("\x1b_G", at + 1)) {
        const size_t start = bytes.find(';', at) + 1, end = bytes.find("\x1b\\", at);
        data += bytes.substr(start, end - start);
    }
    return unbase64(data);
}

// iTerm2's inline image: the base64 between the arguments' ':' and the BEL.
std::string itermPayload(std::string_view bytes) {
    const size_t start = bytes.find("\x1b]1337;File=");
    if (start == std::string_view::npos) return {};
    const size_t data = bytes.find(':', start) + 1, end = bytes.find('\a', data);
    return unbase64(bytes.substr(data, end - data));
}

std::optional<Bitmap> decodePng(const std::string& png) {
    const auto file = std::filesystem::temp_directory_path() / ("picture-" + std::to_string(::getpid()) + ".png");
    std::ofstream(file, std::ios::binary) << png;
    std::optional<Bitmap> decoded = readBitmapPng(file);
    std::filesystem::remove(file);
    return decoded;
}

// A pattern with lines of every slope and a lit last column, in a colour of its own.
Frame patternFrame(int seed) {
    Frame frame;
    frame.colour = 14;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            frame.pixels.set(x, y, (x * 7 + y * 3 + seed) % 11 < 4 || x == 639 ? 1 : 0);
    return frame;
}

TEST(TerminalPicture, PngModesDecodeBackToTheFramePixelForPixel) {
    const Frame frame = patternFrame(0);
    const PictureArea area{0, 0, 80, 23, 9, 18};
    for (auto [mode, payload] : {std::pair{PictureMode::Kitty, &kittyPayload}, {PictureMode::Iterm, &itermPayload}}) {
        SCOPED_TRACE(std::string(nameOf(mode)));
        auto writer = makePictureWriter(mode);
        const std::optional<Bitmap> decoded = decodePng(payload(writer->update({frame}, area)));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_TRUE(*decoded == frame.pixels);
        EXPECT_TRUE(writer->update({frame}, area).empty());  // the same frame again: nothing sent
    }
}

// A terminal's cells in pixels, as far as sixel goes: each image is painted at the cell the
// cursor was moved to (CSI row;col H), a band of six pixel rows at a time.
struct SixelScreen {
    int cellWidth, cellHeight, width, height;
    std::vector<int> pixels;  // -1: never painted, else the colour register
    std::vector<uint8_t> registers[2];

    SixelScreen(const PictureArea& area)
        : cellWidth(area.cellWidthPixels),
          cellHeight(area.cellHeightPixels),
          width(area.columns * cellWidth),
          height(area.rows * cellHeight),
          pixels(size_t(width) * size_t(height), -1) {}

    void apply(std::string_view bytes) {
        int cursorX = 0, cursorY = 0;
        for (size_t at = 0; at < bytes.size();) {
            if (bytes.substr(at, 2) == "\x1b[") {
                const size_t end = bytes.find('H', at);
                const std::string_view place = bytes.substr(at + 2, end - at - 2);
                const size_t semicolon = place.find(';');
                cursorY = (std::stoi(std::string(place.substr(0, semicolon))) - 1) * cellHeight;
                cursorX = (std::stoi(std::string(place.substr(semicolon + 1))) - 1) * cellWidth;
                at = end + 1;
            } else if (bytes.substr(at, 2) == "\x1bP") {
                const size_t end = bytes.find("\x1b\\", at);
                paint(bytes.substr(bytes.find('q', at) + 1, end - bytes.find('q', at) - 1), cursorX, cursorY);
                at = end + 2;
            } else {
                ADD_FAILURE() << "unexpected byte " << int(bytes[at]) << " at " << at;
                return;
            }
        }
    }

    void paint(std::string_view data, int left, int top) {
        int x = left, y = top, colour = 0;
        const auto number = [&](size_t& at) {
            int value = 0;
            while (at < data.size() && data[at] >= '0' && data[at] <= '9') value = value * 10 + (data[at++] - '0');
            return value;
        };
        for (size_t at = 0; at < data.size();) {
            const char c = data[at];
            if (c == '"') {  // raster attributes: the size, nothing to paint
                ++at;
                for (int k = 0; k < 4; ++k, ++at) number(at);
                --at;
            } else if (c == '#') {
                ++at;
                colour = number(at);
                if (at < data.size() && data[at] == ';') {  // a colour register defined (HLS/RGB)
                    ++at;
                    std::vector<uint8_t> parts;
                    for (int k = 0; k < 4; ++k) {
                        parts.push_back(uint8_t(number(at)));
                        if (k < 3) ++at;
                    }
                    registers[colour] = {parts[1], parts[2], parts[3]};
                }
            } else if (c == '$') {
                x = left, ++at;
            } else if (c == '-') {
                x = left, y += 6, ++at;
            } else if (c == '!') {
                ++at;
                const int run = number(at);
                for (int k = 0; k < run; ++k) sixel(data[at], x++, y, colour);
                ++at;
            } else {
                ASSERT_TRUE(c >= '?' && c <= '~') << "not a sixel: " << int(c);
                sixel(c, x++, y, colour);
                ++at;
            }
        }
    }

    void sixel(char c, int x, int y, int colour) {
        const int bits = c - '?';
        for (int k = 0; k < 6; ++k) {
            if ((bits >> k & 1) == 0) continue;
            ASSERT_TRUE(x < width && y + k < height) << "painted off the area at " << x << "," << y + k;
            pixels[size_t(y + k) * size_t(width) + size_t(x)] = colour;
        }
    }

    // The box at (left, top) equals the frame scaled to it (register 1 lit, 0 unlit).
    void expectShows(const Frame& frame, const PixelBox& box, int left, int top) const {
        const std::vector<uint8_t> expected = scaledFrame(frame, box.widthPixels, box.heightPixels);
        int wrong = 0;
        for (int y = 0; y < box.heightPixels; ++y)
            for (int x = 0; x < box.widthPixels; ++x)
                wrong += pixels[size_t(top + y) * size_t(width) + size_t(left + x)] !=
                         (expected[size_t(y) * size_t(box.widthPixels) + size_t(x)] != 0 ? 1 : 0);
        EXPECT_EQ(wrong, 0);
    }
};

TEST(TerminalPicture, SixelDecodesBackToTheScaledFrameAndSendsOnlyWhatChanged) {
    // Cells of 9x18 leave the 4:3 box narrower than the area (centred) and its last row of
    // cells part empty; 7x15 gives bands that do not end on a cell's edge.
    for (const PictureArea area : {PictureArea{0, 0, 80, 23, 9, 18}, PictureArea{0, 1, 100, 30, 7, 15}}) {
        SCOPED_TRACE(area.cellWidthPixels);
        const PixelBox box = pixelBoxFor(area);
        const int left = (area.columns - box.columns) / 2 * area.cellWidthPixels;
        const int top = area.row * area.cellHeightPixels;
        auto writer = makePictureWriter(PictureMode::Sixel);
        SixelScreen screen({0, 0, area.columns, area.row + area.rows, area.cellWidthPixels, area.cellHeightPixels});

        Frame frame = patternFrame(0);
        const std::string first = writer->update({frame}, area);
        screen.apply(first);
        screen.expectShows(frame, box, left, top);
        EXPECT_EQ(screen.registers[1], (std::vector<uint8_t>{100, 100, 33}));  // yellow, in percent

        // A box drawn in the middle: only its cells go again, and the picture is right.
        for (int y = 90; y < 110; ++y)
            for (int x = 300; x < 340; ++x) frame.pixels.set(x, y, 0);
        const std::string change = writer->update({frame}, area);
        EXPECT_LT(change.size() * 10, first.size());
        screen.apply(change);
        screen.expectShows(frame, box, left, top);

        EXPECT_TRUE(writer->update({frame}, area).empty());
        frame.colour = 10;  // a new colour paints everything again
        EXPECT_GE(writer->update({frame}, area).size(), first.size() * 9 / 10);
    }
}

// The characters a character mode leaves in each cell: what follows each cursor move
// (CSI row;col H), one UTF-8 character a cell; colours and erasures are passed over.
std::vector<std::vector<std::string>> characterCells(std::string_view bytes, int columns, int rows) {
    std::vector<std::vector<std::string>> cells(size_t(rows), std::vector<std::string>(size_t(columns), " "));
    int row = 0, column = 0;
    for (size_t at = 0; at < bytes.size();) {
        if (bytes[at] == '\x1b') {
            const size_t end = bytes.find_first_of("HmX", at);
            if (bytes[end] == 'H') {
                const std::string place(bytes.substr(at + 2, end - at - 2));
                row = std::stoi(place) - 1;
                column = std::stoi(place.substr(place.find(';') + 1)) - 1;
            }
            at = end + 1;
            continue;
        }
        size_t length = 1;
        if (uint8_t(bytes[at]) >= 0xE0) length = 3;
        else if (uint8_t(bytes[at]) >= 0xC0) length = 2;
        cells[size_t(row)][size_t(column++)] = std::string(bytes.substr(at, length));
        at += length;
    }
    return cells;
}

TEST(TerminalPicture, TextModeClearsTheBrailleUnderBigTextOverItsWholeHeight) {
    Frame frame;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) frame.pixels.set(x, y, 1);
    // Big text 32 pixels high at (100, 40): rows 4 to 8 of 24, columns 12 to 19 of 80.
    const std::vector<TextMirror::Piece> words = {{100, 40, 64, "BIG", 32}};
    auto writer = makePictureWriter(PictureMode::Text);
    const auto cells = characterCells(writer->update({frame, true, nullptr, &words}, {0, 0, 80, 24}), 80, 24);
    EXPECT_EQ(cells[4][12] + cells[4][13] + cells[4][14], "BIG");
    for (int row = 4; row <= 8; ++row)
        for (int column = 12; column < 20; ++column) {
            if (row == 4 && column < 15) continue;
            EXPECT_EQ(cells[size_t(row)][size_t(column)], " ") << "row " << row << ", column " << column;
        }
    EXPECT_NE(cells[9][12], " ");  // the braille goes on under the text
    EXPECT_NE(cells[3][12], " ");
}

// A text block types a glyph at a time in cells of 9 pixels: "ab cd" at x = 45 is one run
// of characters from column 5, and no braille is left between or beside its letters (the
// last glyph's pixels reach column 11).
TEST(TerminalPicture, TextModeWritesATypedLineAsOneRunWithNoBrailleInIt) {
    Frame frame;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) frame.pixels.set(x, y, 1);
    std::vector<TextMirror::Piece> words;
    for (const auto& [x, glyph] : {std::pair{45, "a"}, {54, "b"}, {72, "c"}, {81, "d"}})
        words.push_back({x, 112, 8, glyph});
    auto writer = makePictureWriter(PictureMode::Text);
    const auto cells = characterCells(writer->update({frame, true, nullptr, &words}, {0, 0, 80, 23}), 80, 23);
    std::string row12, row13;
    for (int column = 4; column <= 12; ++column) {
        row12 += cells[12][size_t(column)];
        row13 += cells[13][size_t(column)];
    }
    EXPECT_EQ(row12,
              "\u28ff"
              "ab cd  "
              "\u28ff");
    EXPECT_EQ(row13,
              "\u28ff"
              "       "
              "\u28ff");
}

// The words drawn, followed as the terminal's host follows them: where the text lies,
// forgotten when the screen is cleared or the mode changes.
class WordFollower : public DisplayListener {
public:
    explicit WordFollower(Graphics& graphics) : graphics_(graphics) { graphics_.setDisplayListener(this); }
    ~WordFollower() override { graphics_.setDisplayListener(nullptr); }
    WordFollower(const WordFollower&) = delete;
    WordFollower& operator=(const WordFollower&) = delete;

    void paletteChanged(int, int) override {}
    void modeChanged(bool) override { words.clear(); }
    void screenCleared() override { words.clear(); }
    void textDrawn(int16_t x, int16_t y, std::string_view text) override {
        if (text.find_first_not_of(' ') == std::string_view::npos) return;
        const ScreenRect box = graphics_.textBox(x, y, text);
        words.add(int16_t(box.left), int16_t(box.top), box.width(), text, box.height());
    }

    TextMirror words;

private:
    Graphics& graphics_;
};

// Each row of what a character picture leaves on the screen, as one string.
std::vector<std::string> pictureRows(std::string_view bytes, int columns, int rows) {
    std::vector<std::string> out;
    for (const auto& line : characterCells(bytes, columns, rows)) {
        std::string text;
        for (const std::string& cell : line) text += cell;
        out.push_back(text);
    }
    return out;
}

std::vector<std::string> wordsOf(const std::vector<TextMirror::Piece>& pieces) {
    std::vector<std::string> words;
    for (const TextMirror::Line& line : [&] {
             TextMirror mirror;
             for (const TextMirror::Piece& piece : pieces)
                 mirror.add(int16_t(piece.x), int16_t(piece.y), piece.width, piece.text, piece.height);
             return mirror.lines();
         }()) {
        std::istringstream split(line.text);
        for (std::string word; split >> word;) words.push_back(word);
    }
    return words;
}

TEST(TerminalPicture, TextModeShowsEveryWordOfEveryBundledPageOnOneRow) {
    testing::TestPlatform test;
    for (const std::string& name : bookPageNames(classicBook())) {
        std::ifstream file(std::filesystem::path(LANTERN_SOURCE_DIR) / "book" / name, std::ios::binary);
        test.files.files[name] = std::string(std::istreambuf_iterator<char>(file), {});
    }
    Viewer viewer(test.platform);
    WordFollower follower(test.graphics);
    // The picture's area in terminals of 80x24 and 200x60 (the status line takes the last
    // row), and a picture of 80x24 cells.
    const PictureArea areas[] = {{0, 0, 80, 23}, {0, 0, 80, 24}, {0, 0, 200, 59}};
    for (const std::string& name : bookPageNames(classicBook())) {
        SCOPED_TRACE("page " + name);
        presentPage(viewer, name, isShownWithMenuBar(name) ? MenuBar::Shown : MenuBar::Hidden);
        const Frame frame = composeFrame(test.graphics, test.console.textScreen(), false);
        const std::vector<std::string> words = wordsOf(follower.words.pieces());
        ASSERT_FALSE(words.empty());
        for (const PictureArea& area : areas) {
            SCOPED_TRACE(std::to_string(area.columns) + "x" + std::to_string(area.rows));
            auto writer = makePictureWriter(PictureMode::Text);
            const std::vector<std::string> rows = pictureRows(
                writer->update({frame, true, nullptr, &follower.words.pieces()}, area), area.columns, area.rows);
            std::string missing;
            for (const std::string& word : words)
                if (std::none_of(rows.begin(), rows.end(),
                                 [&](const std::string& row) { return row.find(word) != std::string::npos; }))
                    missing += " " + word;
            if (!missing.empty()) {
                std::string shown;
                for (const std::string& row : rows) shown += row + "\n";
                ADD_FAILURE() << "missing:" << missing << "\n" << shown;
            }
        }
    }
}

}  // namespace
}  // namespace lantern
