/*
 * Writes an animated two-colour GIF through giflib as the screen changes, and reads one back as
 * whole pictures. GifRecording::show keeps each new picture pending until a later, different one
 * or finish tells how long it stayed. writePending then hands it, with its delay, to
 * Encoder::write, which keeps the last written picture as its canvas and writes only the rectangle
 * changedArea finds. create must succeed before anything is shown, and finish closes the file.
 * readGifFrames rebuilds whole pictures by painting each rectangle onto a running canvas.
 */
#include "frontends/headless/gif_file.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace lantern {

namespace {

// The longest a GIF frame can last: its delay is a 16-bit count of hundredths.
constexpr uint64_t kLongestDelay_cs = 65535;
// The screen's pixels are 2.4 times taller than wide; GIF's aspect byte says width over
// height as (byte + 15) / 64, and 12 gives 27/64, the nearest to 1/2.4.
constexpr GifByteType kScreenAspectByte = 12;

// Rounds to the nearest hundredth: 1,234,567 µs is 123.46 hundredths, and (1,234,567 + 5,000) /
// 10,000 gives 123.
uint64_t centiseconds(uint64_t time_us) { return (time_us + 5'000) / 10'000; }

// Owns a two-entry giflib colour map, with black at index 0 and the display colour at index 1, and
// frees it when it goes. Copying is refused so that the map is freed only once.
struct ColourMap {
    ColorMapObject* map;
    explicit ColourMap(int colour) {
        const Rgb lit = rgbiColour(colour);
        const GifColorType colours[2] = {{0, 0, 0}, {lit.r, lit.g, lit.b}};
        map = GifMakeMapObject(2, colours);
    }
    ~ColourMap() { GifFreeMapObject(map); }
    ColourMap(const ColourMap&) = delete;
    ColourMap& operator=(const ColourMap&) = delete;
};

// The smallest rectangle holding every pixel in which the two pictures differ; nothing when
// they are the same.
struct Area {
    int left, top, width, height;
};
// Scans word by word, and the XOR of two words has a set bit wherever the pictures differ. A
// word's leftmost pixel is its highest bit, so countl_zero gives the first differing column and
// countr_zero, counted back from the word's end, gives the last. top stays -1 while nothing
// differs. Only before's size is looked at, so both pictures must be the same size.
std::optional<Area> changedArea(const Bitmap& before, const Bitmap& after) {
    int top = -1, bottom = -1, left = before.width(), right = -1;
    for (int y = 0; y < before.height(); ++y) {
        const Bitmap::Word* a = before.rowWords(y);
        const Bitmap::Word* b = after.rowWords(y);
        for (int w = 0; w < before.wordsPerRow(); ++w) {
            const Bitmap::Word differ = a[w] ^ b[w];
            if (differ == 0) continue;
            if (top < 0) top = y;
            bottom = y;
            left = std::min(left, w * Bitmap::kWordPixels + std::countl_zero(differ));
            right = std::max(right, w * Bitmap::kWordPixels + 63 - std::countr_zero(differ));
        }
    }
    if (top < 0) return std::nullopt;
    return Area{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

// canvas stays empty until the first frame, and that emptiness is what makes write call start.
// failed sticks once any giflib call errs, so finish can report it.
struct GifRecording::Encoder {
    GifFileType* gif = nullptr;
    int fd = -1;
    std::string name;
    std::optional<Frame> canvas;  // what the frames written so far show
    int globalColour = 15;
    bool failed = false;

    ~Encoder() {
        if (gif != nullptr) EGifCloseFile(gif, nullptr);  // closes fd too
        else if (fd >= 0) ::close(fd);
    }

    void check(int result) { failed = failed || result == GIF_ERROR; }

    // The version is set before the screen descriptor, which writes the header, because the
    // looping extension belongs to GIF89. In the loop block, sub-block 1 with a count of 0 asks
    // for endless repeats. The first frame's colour becomes the global map.
    void start(const Frame& first) {
        globalColour = first.colour;
        ColourMap map(first.colour);
        EGifSetGifVersion(gif, true);
        gif->AspectByte = kScreenAspectByte;
        check(EGifPutScreenDesc(gif, first.pixels.width(), first.pixels.height(), 1, 0, map.map));
        // Played over and over, as a picture in a page is.
        const GifByteType loop[3] = {1, 0, 0};
        check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
        check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"));
        check(EGifPutExtensionBlock(gif, 3, loop));
        check(EGifPutExtensionTrailer(gif));
    }

    // A frame in a new colour is written whole, because its local map colours only its own
    // rectangle and every pixel must be redrawn. Otherwise only the changed rectangle goes out.
    // DISPOSE_DO_NOT leaves the previous frame in place beneath it.
    void write(const Frame& frame, int delay_cs) {
        if (!canvas) start(frame);
        const bool newColour = canvas && canvas->colour != frame.colour;
        std::optional<Area> area;
        if (!canvas || newColour) area = Area{0, 0, frame.pixels.width(), frame.pixels.height()};
        else area = changedArea(canvas->pixels, frame.pixels);
        if (!area) area = Area{0, 0, 1, 1};  // a frame must hold a pixel; this one is unchanged

        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = delay_cs;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension));

        std::optional<ColourMap> local;
        if (frame.colour != globalColour) local.emplace(frame.colour);
        check(EGifPutImageDesc(gif, area->left, area->top, area->width, area->height, false,
                               local ? local->map : nullptr));
        std::vector<GifPixelType> row(size_t(frame.pixels.width()));
        for (int y = area->top; y < area->top + area->height && !failed; ++y) {
            frame.pixels.unpackedRow(y, row.data());
            check(EGifPutLine(gif, row.data() + area->left, area->width));
        }
        canvas = frame;
    }
};

GifRecording::GifRecording(std::unique_ptr<Encoder> encoder) : encoder_(std::move(encoder)) {}
GifRecording::~GifRecording() = default;

// With newFileOnly, O_EXCL makes open fail on an existing file; otherwise the file is emptied. On
// either failure, the Encoder's destructor closes whatever was opened.
std::unique_ptr<GifRecording> GifRecording::create(const std::filesystem::path& file, bool newFileOnly,
                                                   std::string& error) {
    auto encoder = std::make_unique<Encoder>();
    encoder->name = file.string();
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (newFileOnly ? O_EXCL : O_TRUNC);
    encoder->fd = ::open(file.c_str(), flags, 0666);
    if (encoder->fd < 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    int gifError = 0;
    encoder->gif = EGifOpenFileHandle(encoder->fd, &gifError);
    if (encoder->gif == nullptr) {
        error = "cannot write " + file.string() + ": " + GifErrorString(gifError);
        return nullptr;
    }
    return std::unique_ptr<GifRecording>(new GifRecording(std::move(encoder)));
}

// The delay is clamped to 1..65535 hundredths. A pending picture that started at 120 and ends at
// 123 lasts 3. A screen held longer than about eleven minutes is cut to the longest a frame can
// say.
void GifRecording::writePending(uint64_t until_cs) {
    const uint64_t delay_cs = std::clamp<uint64_t>(until_cs - pendingStart_cs_, 1, kLongestDelay_cs);
    encoder_->write(*pending_, int(delay_cs));
    ++framesWritten_;
}

// A new picture in a later hundredth ends the pending one, whose delay is now known. One in the
// same hundredth simply replaces it, and the first picture only starts the clock.
void GifRecording::show(const Frame& frame, uint64_t at_us) {
    if (pending_ && *pending_ == frame) return;
    const uint64_t at_cs = centiseconds(at_us);
    if (pending_ && at_cs > pendingStart_cs_) {
        writePending(at_cs);
        pendingStart_cs_ = at_cs;
    } else if (!pending_) {
        pendingStart_cs_ = at_cs;
    }
    // A picture replaced within the same hundredth is never seen: a GIF cannot show it for
    // less, and a delay of 0 is played as a tenth of a second or more.
    pending_ = frame;
}

// A recording that was never shown anything still gets one black frame, so the file holds a
// picture. After the close, the encoder's handles are cleared so that its destructor does not
// close them again.
bool GifRecording::finish(uint64_t end_us, std::string& error) {
    if (!pending_) {
        Frame black;
        black.pixels = Bitmap(kScreenWidth, kScreenHeight);
        pending_ = black;
    }
    writePending(centiseconds(end_us));
    pending_.reset();
    int gifError = 0;
    const bool closed = EGifCloseFile(encoder_->gif, &gifError) == GIF_OK;
    encoder_->gif = nullptr;
    encoder_->fd = -1;
    if (encoder_->failed || !closed) {
        error = "cannot write " + encoder_->name;
        return false;
    }
    return true;
}

// Every decoded frame is the whole picture, built up from the partial frames. A frame's colour
// comes from matching map entry 1 against the 16 display colours, falling back to 15 when none
// matches. Nothing is returned when the file cannot be opened or decoded.
std::optional<std::vector<DecodedGifFrame>> readGifFrames(const std::filesystem::path& file) {
    int gifError = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &gifError);
    if (gif == nullptr) return std::nullopt;
    std::optional<std::vector<DecodedGifFrame>> frames;
    if (DGifSlurp(gif) == GIF_OK) {
        frames.emplace();
        Frame canvas{Bitmap(gif->SWidth, gif->SHeight), 15};
        const auto colourOf = [](const ColorMapObject* map) {
            const GifColorType lit = map->Colors[map->ColorCount > 1 ? 1 : 0];
            for (int colour = 0; colour < 16; ++colour)
                if (rgbiColour(colour) == Rgb{lit.Red, lit.Green, lit.Blue}) return colour;
            return 15;
        };
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            const GifImageDesc& place = image.ImageDesc;
            canvas.colour = colourOf(place.ColorMap != nullptr ? place.ColorMap : gif->SColorMap);
            for (int y = 0; y < place.Height; ++y)
                for (int x = 0; x < place.Width; ++x)
                    canvas.pixels.set(place.Left + x, place.Top + y, image.RasterBits[size_t(y) * place.Width + x]);
            GraphicsControlBlock control{};
            DGifSavedExtensionToGCB(gif, i, &control);
            frames->push_back({canvas, control.DelayTime});
        }
    }
    DGifCloseFile(gif, &gifError);
    return frames;
}

}  // namespace lantern
