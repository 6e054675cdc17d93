// The pixel modes: the screen as a PNG for the kitty graphics protocol and iTerm2's inline
// images (the terminal scales it to the cells), or as sixel scaled here to the cells' pixels.

#include <png.h>

#include <algorithm>
#include <optional>

#include "frontends/terminal/terminal_picture.h"

namespace lantern {

std::unique_ptr<PictureWriter> makeCharacterWriter(bool wordsAsText);

namespace {

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t left = std::min<size_t>(3, bytes.size() - at);
        uint32_t group = uint32_t(uint8_t(bytes[at])) << 16;
        if (left > 1) group |= uint32_t(uint8_t(bytes[at + 1])) << 8;
        if (left > 2) group |= uint8_t(bytes[at + 2]);
        out += kDigits[group >> 18 & 63];
        out += kDigits[group >> 12 & 63];
        out += left > 1 ? kDigits[group >> 6 & 63] : '=';
        out += left > 2 ? kDigits[group & 63] : '=';
    }
    return out;
}

// A cell's size when the terminal does not say.
constexpr int kAssumedCellWidthPixels = 8, kAssumedCellHeightPixels = 16;

std::string moveTo(int column, int row) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// Where the picture goes in the area: its cells, centred across.
struct Placement {
    PixelBox box;
    int column, row;
};
Placement placementIn(const PictureArea& area) {
    const PixelBox box = pixelBoxFor(area);
    return {box, area.column + std::max(0, (area.columns - box.columns) / 2), area.row};
}

// A picture sent whole each time it changes (or its place does).
class WholePictureWriter : public PictureWriter {
public:
    std::string update(const ScreenContent& content, const PictureArea& area) final {
        if (shown_ == content.frame && area == area_) return {};
        shown_ = content.frame;
        area_ = area;
        return draw(content.frame, placementIn(area));
    }
    void forget() final { shown_.reset(); }

protected:
    virtual std::string draw(const Frame& frame, const Placement& place) = 0;

private:
    std::optional<Frame> shown_;
    PictureArea area_;
};

// The kitty graphics protocol: one image (id 1) placed once (placement 1); each new picture
// replaces both, so nothing piles up in the terminal. Sent in chunks, as the protocol asks.
class KittyWriter : public WholePictureWriter {
    std::string draw(const Frame& frame, const Placement& place) override {
        const std::string data = base64(pngOfFrame(frame));
        constexpr size_t kChunk = 4096;
        std::string out = moveTo(place.column, place.row);
        for (size_t at = 0; at < data.size(); at += kChunk) {
            const bool last = at + kChunk >= data.size();
            out += "\x1b_G";
            if (at == 0) {
                out += "a=T,f=100,t=d,i=1,p=1,q=2,C=1,c=" + std::to_string(place.box.columns) +
                       ",r=" + std::to_string(place.box.rows) + ",";
            }
            out += last ? "m=0;" : "m=1;";
            out.append(data, at, kChunk);
            out += "\x1b\\";
        }
        return out;
    }
};

// iTerm2's inline image, stretched to its cells.
class ItermWriter : public WholePictureWriter {
    std::string draw(const Frame& frame, const Placement& place) override {
        const std::string png = pngOfFrame(frame);
        std::string out = moveTo(place.column, place.row);
        out += "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) +
               ";width=" + std::to_string(place.box.columns) + ";height=" + std::to_string(place.box.rows) +
               ";preserveAspectRatio=0:" + base64(png) + "\a";
        return out;
    }
};

// The pixels of the scaled picture (width pixels a row) in [left, right) x [top, bottom)
// as sixel: six pixel rows a band, each colour's run lengths compressed. Pixels of neither
// colour stay as the terminal shows them (the image's background is transparent), so only
// the pixels that differ from `shown` are painted, or all of them when there is none.
struct PixelRect {
    int left, top, right, bottom;
};
std::string sixelImage(const std::vector<uint8_t>& pixels, const std::vector<uint8_t>* shown, int width,
                       const PixelRect& rect, const Rgb& lit) {
    const int imageWidth = rect.right - rect.left, height = rect.bottom - rect.top;
    const auto percent = [](uint8_t value) { return std::to_string((value * 100 + 127) / 255); };
    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(imageWidth) + ";" + std::to_string(height) +
                      "#0;2;0;0;0#1;2;" + percent(lit.r) + ";" + percent(lit.g) + ";" + percent(lit.b);
    std::vector<uint8_t> sixels(static_cast<size_t>(imageWidth));
    for (int band = 0; band < height; band += 6) {
        bool bandStarted = false;
        for (int colour = 0; colour < 2; ++colour) {
            bool any = false;
            for (int x = 0; x < imageWidth; ++x) {
                uint8_t bits = 0;
                for (int k = 0; k < 6 && band + k < height; ++k) {
                    const size_t at = size_t(rect.top + band + k) * size_t(width) + size_t(rect.left + x);
                    if ((pixels[at] != 0) == (colour == 1) && (shown == nullptr || (*shown)[at] != pixels[at]))
                        bits |= uint8_t(1 << k);
                }
                sixels[size_t(x)] = bits;
                any = any || bits != 0;
            }
            if (!any) continue;
            if (bandStarted) out += '$';  // back to the band's start for the other colour
            bandStarted = true;
            out += colour == 0 ? "#0" : "#1";
            int last = imageWidth;  // nothing to paint after the last sixel with bits
            while (sixels[size_t(last - 1)] == 0) --last;
            for (int x = 0; x < last;) {
                int run = 1;
                while (x + run < last && sixels[size_t(x + run)] == sixels[size_t(x)]) ++run;
                const char sixel = char('?' + sixels[size_t(x)]);
                if (run > 3) out += "!" + std::to_string(run) + sixel;
                else out.append(size_t(run), sixel);
                x += run;
            }
        }
        if (band + 6 < height) out += '-';
    }
    out += "\x1b\\";
    return out;
}

// Sixel: the picture scaled here to its place in pixels. Only the cells whose pixels
// changed are sent again: each run of changed rows of cells as an image of its own, as
// wide as the columns that changed in it, placed with the cursor (which moves by cells, so
// a cell is the least that can be placed).
class SixelWriter : public PictureWriter {
public:
    std::string update(const ScreenContent& content, const PictureArea& area) override {
        const Placement place = placementIn(area);
        const int width = place.box.widthPixels, height = place.box.heightPixels;
        std::vector<uint8_t> pixels = scaledFrame(content.frame, width, height);
        const bool whole = !(area == area_) || content.frame.colour != colour_ || shown_.size() != pixels.size();
        const int cellWidth = area.cellWidthPixels > 0 ? area.cellWidthPixels : kAssumedCellWidthPixels;
        const int cellHeight = area.cellHeightPixels > 0 ? area.cellHeightPixels : kAssumedCellHeightPixels;
        // The changed pixel columns [left, right) of each row of cells; empty when none changed.
        const int cellRows = (height + cellHeight - 1) / cellHeight;
        std::vector<std::pair<int, int>> changed(size_t(cellRows), {width, 0});
        for (int y = 0; y < height; ++y) {
            auto& [left, right] = changed[size_t(y / cellHeight)];
            const size_t row = size_t(y) * size_t(width);
            if (whole) {
                left = 0, right = width;
                continue;
            }
            int x = 0;
            while (x < width && pixels[row + size_t(x)] == shown_[row + size_t(x)]) ++x;
            if (x == width) continue;
            int lastX = width - 1;
            while (pixels[row + size_t(lastX)] == shown_[row + size_t(lastX)]) --lastX;
            left = std::min(left, x), right = std::max(right, lastX + 1);
        }
        const Rgb lit = rgbiColour(content.frame.colour);
        std::string out;
        for (int cellRow = 0; cellRow < cellRows;) {
            if (changed[size_t(cellRow)].second == 0) {
                ++cellRow;
                continue;
            }
            int end = cellRow, left = width, right = 0;
            for (; end < cellRows && changed[size_t(end)].second != 0; ++end)
                left = std::min(left, changed[size_t(end)].first), right = std::max(right, changed[size_t(end)].second);
            const int firstColumn = left / cellWidth;
            const PixelRect rect{firstColumn * cellWidth, cellRow * cellHeight,
                                 std::min(width, (right + cellWidth - 1) / cellWidth * cellWidth),
                                 std::min(height, end * cellHeight)};
            out += moveTo(place.column + firstColumn, place.row + cellRow);
            out += sixelImage(pixels, whole ? nullptr : &shown_, width, rect, lit);
            cellRow = end;
        }
        shown_ = std::move(pixels);
        area_ = area;
        colour_ = content.frame.colour;
        return out;
    }
    void forget() override { shown_.clear(); }

private:
    std::vector<uint8_t> shown_;  // the scaled picture the terminal shows
    PictureArea area_;
    int colour_ = -1;
};

}  // namespace

std::optional<PictureMode> pictureModeNamed(std::string_view name) {
    for (PictureMode mode :
         {PictureMode::Kitty, PictureMode::Iterm, PictureMode::Sixel, PictureMode::Text, PictureMode::Braille})
        if (nameOf(mode) == name) return mode;
    return std::nullopt;
}

std::string_view nameOf(PictureMode mode) {
    switch (mode) {
    case PictureMode::Kitty: return "kitty";
    case PictureMode::Iterm: return "iterm";
    case PictureMode::Sixel: return "sixel";
    case PictureMode::Text: return "text";
    case PictureMode::Braille: return "braille";
    }
    return "text";
}

std::unique_ptr<PictureWriter> makePictureWriter(PictureMode mode) {
    switch (mode) {
    case PictureMode::Kitty: return std::make_unique<KittyWriter>();
    case PictureMode::Iterm: return std::make_unique<ItermWriter>();
    case PictureMode::Sixel: return std::make_unique<SixelWriter>();
    case PictureMode::Text: return makeCharacterWriter(true);
    case PictureMode::Braille: return makeCharacterWriter(false);
    }
    return makeCharacterWriter(true);
}

PixelBox pixelBoxFor(const PictureArea& area) {
    const int cellWidth = area.cellWidthPixels > 0 ? area.cellWidthPixels : kAssumedCellWidthPixels;
    const int cellHeight = area.cellHeightPixels > 0 ? area.cellHeightPixels : kAssumedCellHeightPixels;
    const int availableWidth = area.columns * cellWidth, availableHeight = area.rows * cellHeight;
    const int width = std::max(4, std::min(availableWidth, availableHeight * 4 / 3));
    const int height = std::max(3, width * 3 / 4);
    return {width, height, std::max(1, (width + cellWidth - 1) / cellWidth),
            std::max(1, (height + cellHeight - 1) / cellHeight)};
}

std::vector<uint8_t> scaledFrame(const Frame& frame, int widthPixels, int heightPixels) {
    std::vector<uint8_t> out(size_t(widthPixels) * size_t(heightPixels));
    const int sourceWidth = frame.pixels.width(), sourceHeight = frame.pixels.height();
    for (int y = 0; y < heightPixels; ++y) {
        const int sourceY = int(int64_t(y) * sourceHeight / heightPixels);
        for (int x = 0; x < widthPixels; ++x)
            out[size_t(y) * size_t(widthPixels) + size_t(x)] =
                frame.paletteIndex(int(int64_t(x) * sourceWidth / widthPixels), sourceY);
    }
    return out;
}

std::string pngOfFrame(const Frame& frame) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {  // NOLINT: libpng reports errors by longjmp
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp writer, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    const int width = frame.pixels.width(), height = frame.pixels.height();
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const Rgb lit = rgbiColour(frame.colour);
    png_color palette[2] = {{0, 0, 0}, {lit.r, lit.g, lit.b}};
    png_set_PLTE(png, info, palette, 2);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t((width + 7) / 8));
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), png_byte(0));
        for (int x = 0; x < width; ++x)
            if (frame.pixels.get(x, y) != 0) row[size_t(x / 8)] |= png_byte(0x80 >> (x % 8));
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace lantern
