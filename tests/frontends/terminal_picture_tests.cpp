// The terminal's pictures decoded back: the kitty protocol's PNG is the frame pixel for
// pixel, and a frame shown again costs nothing.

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

TEST(TerminalPicture, KittyPngDecodesBackToTheFramePixelForPixel) {
    Frame frame;
    frame.colour = 14;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) frame.pixels.set(x, y, (x * 7 + y * 3) % 11 < 4 || x == 639 ? 1 : 0);
    auto writer = makePictureWriter(PictureMode::Kitty);
    const PictureArea area{0, 0, 80, 23, 9, 18};
    const std::string sent = writer->update({frame}, area);
    const std::string png = kittyPayload(sent);
    ASSERT_FALSE(png.empty());
    const auto file = std::filesystem::temp_directory_path() / ("kitty-" + std::to_string(::getpid()) + ".png");
    std::ofstream(file, std::ios::binary) << png;
    const std::optional<Bitmap> decoded = readBitmapPng(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(*decoded == frame.pixels);
    EXPECT_TRUE(writer->update({frame}, area).empty());  // the same frame again: nothing sent
}

}  // namespace
}  // namespace lantern
