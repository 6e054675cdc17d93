// The terminal's pictures decoded back: the kitty protocol's and iTerm2's PNG is the frame
// pixel for pixel, sixel's images placed where the cursor put them are the frame scaled,
// after a change too (which sends only the cells that changed), and a frame shown again
// costs nothing.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include <fstream>

#include "frontends/headless/png_file.h"
#include "frontends/terminal/terminal_picture.h"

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

}  // namespace
}  // namespace lantern
