#pragma once
// Our graphics service: a 640x200 two-colour screen and the drawing operations of the
// period's graphics library, with one set of settings shared by everyone who draws.
// Everything is clipped to the screen; nothing reports an error. Coordinates are signed
// 16-bit, radii, angles and sizes unsigned 16-bit, as the page scripts hand them over.
// Integer rasterisation only: the same calls give the same pixels on every machine.
//
// The service only draws. Presenting the screen is the frontend's business: it reads
// screen(), displayColour() and inGraphicsMode() when it wants to show something.

#include <cstdint>
#include <string_view>

#include "pc/bitmap.h"
#include "pc/fill_patterns.h"
#include "pc/flood_fill.h"
#include "pc/screen_rect.h"

namespace lantern {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 200;

// Fill pattern numbers of the graphics library; the page scripts use 1, 7, 9 and 11.
enum class FillPattern : uint8_t {
    Empty = 0, Solid = 1, Line = 2, LtSlash = 3, Slash = 4, BkSlash = 5,
    LtBkSlash = 6, Hatch = 7, XHatch = 8, Interleave = 9, WideDot = 10, CloseDot = 11,
};
enum class TextFont : uint8_t { Default = 0, Triplex = 1 };
enum class HorizontalJustify : uint8_t { Left = 0, Center = 1, Right = 2 };
enum class VerticalJustify : uint8_t { Bottom = 0, Center = 1, Top = 2 };

inline constexpr int kNormWidth = 1;
inline constexpr int kThickWidth = 3;
inline constexpr int kDriverCga = 1;
inline constexpr int kModeCgaHi = 4;

struct GraphicsSettings {
    uint8_t colour = 1;                 // drawing colour, used mod 2
    uint8_t fillPattern = 1;            // 0 ... 11
    uint8_t fillColour = 1;             // 0 or 1
    uint8_t lineThickness = kNormWidth; // 0 ... 3; only 3 draws thick
    TextFont font = TextFont::Default;
    uint8_t textDirection = 0;          // 0 horizontal
    uint8_t charSize = 1;
    HorizontalJustify horizontal = HorizontalJustify::Left;
    VerticalJustify vertical = VerticalJustify::Top;
    int16_t currentX = 0;               // the position OutText draws at
    int16_t currentY = 0;
    uint8_t paletteEntry0 = 15;         // colour in which lit pixels are shown (CGA RGBI 0 ... 15)
};

// Told of what changes the picture without drawing (palette and screen mode), and of the
// words drawn, for frontends that offer the page as text too.
class DisplayListener {
public:
    virtual ~DisplayListener() = default;
    virtual void paletteChanged(int entry, int colour) = 0;
    virtual void modeChanged(bool graphicsMode) = 0;
    // Text handed to outText or outTextXY at (x, y), in the font in force, drawn or not.
    virtual void textDrawn(int16_t /*x*/, int16_t /*y*/, std::string_view /*text*/) {}
    // clearDevice: every pixel unlit.
    virtual void screenCleared() {}
};

class DrawingNotes;

class Graphics {
public:
    Graphics();

    // Registration always succeeds: the driver and the font are built in. Returns >= 0.
    int registerBgiDriver();
    int registerBgiFont();
    // Starts the 640x200 two-colour mode: screen cleared, settings at their defaults.
    void initGraph(int& driver, int& mode, std::string_view pathToDriver);
    // Leaves graphics for the text screen; the picture and settings are kept until setGraphMode.
    void restoreCrtMode();
    // Starts the graphics mode afresh: screen cleared, every setting at its default, lit pixels white.
    void setGraphMode(int mode);
    void closeGraph();

    // Every pixel unlit and the OutText position at (0, 0); no setting changes.
    void clearDevice();
    // Any value is accepted; drawing uses colour mod 2.
    void setColor(int colour);
    // Accepts pattern 0 ... 11 and colour 0 or 1; anything else keeps the fill style in force.
    void setFillStyle(int pattern, int colour);
    // Accepts thickness 0 ... 3 (only 3 is thick); anything above 3 keeps the line style in
    // force and gives false.
    bool setLineStyle(int style, unsigned pattern, int thickness);
    // Horizontal and vertical justification of text, as the page scripts give them (0 ... 2).
    void setTextJustify(int horizontal, int vertical);
    // Font 0 (8x8) or 1 (Triplex), direction, size; size 0 draws like 1 in the 8x8 font.
    void setTextStyle(int font, int direction, int charSize);
    // Palette entry 0 is the colour of lit pixels in this mode (0 ... 15).
    void setPalette(int entry, int colour);

    // Fills x1..x2, y1..y2 (corners included, in either order) with the fill style, cut to
    // the screen, drawn only when at least one of the four corners lies on the screen.
    void bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void bar(const ScreenRect& rect) { bar(int16_t(rect.left), int16_t(rect.top), int16_t(rect.right), int16_t(rect.bottom)); }
    // A line in the drawing colour, both ends included; three times, shifted by -1 and +1
    // across its main direction, when the thickness is 3.
    void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    // The four sides in order; with thickness 3 the four outer corner pixels stay unlit.
    void rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void rectangle(const ScreenRect& rect) {
        rectangle(int16_t(rect.left), int16_t(rect.top), int16_t(rect.right), int16_t(rect.bottom));
    }
    // The whole ellipse with radii r and r * 4167 / 10000.
    void circle(int16_t x, int16_t y, uint16_t radius);
    // An arc counter-clockwise from startAngle to endAngle (degrees), through 0 when end < start.
    void ellipse(int16_t x, int16_t y, uint16_t startAngle, uint16_t endAngle, uint16_t xRadius,
                 uint16_t yRadius);
    // Fills the 4-connected unlit region around (x, y) with the fill style; nothing when
    // (x, y) is lit or off the screen. The border colour is taken as lit whatever is passed.
    void floodFill(int16_t x, int16_t y, int border);
    // Sets one pixel to colour mod 2; off the screen nothing.
    void putPixel(int16_t x, int16_t y, int colour);
    // Draws text at the OutText position and moves it on by the text's width when left-justified.
    void outText(std::string_view text);
    // Draws text at (x, y) in the current font, size and justification. 8x8 font: vertical
    // Top puts the cells' top at y, Center at y - 4 x size, Bottom their bottom row at y.
    // Triplex: Top puts the top of the capitals at y, Center the baseline at y + height div 2,
    // Bottom the end of the descenders at y. Text is always drawn left to right.
    void outTextXY(int16_t x, int16_t y, std::string_view text);
    // Width in pixels of text in the current font and size.
    int textWidth(std::string_view text) const;
    // The pixels text at (x, y) covers in the current font, size and justification, as
    // outTextXY places it, whether or not they lie on the screen: 8x8 cells, or a Triplex
    // line from the top of its capitals to the end of its descenders.
    ScreenRect textBox(int16_t x, int16_t y, std::string_view text) const;

    // (width + 7) / 8 * height + 6 bytes for the area with these corners (either order);
    // 0 when that is more than 65535.
    uint16_t imageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) const;
    // Saves the area (corners in either order) as two 16-bit numbers width-1, height-1 and
    // rows of (width + 7) / 8 bytes, first pixel in the highest bit. Only on-screen pixels
    // are read; off-screen ones are saved unlit. Writes at most bufferSize bytes.
    void getImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* buffer, size_t bufferSize) const;
    // Replaces the rectangle at (x, y) with the image (NormalPut): rows below 199 cut off,
    // nothing when it would reach past the left or right edge, when y < 0, or when a single
    // row would remain. Reads at most bufferSize bytes: a buffer too short for the rows to
    // be drawn draws nothing.
    void putImage(int16_t x, int16_t y, const uint8_t* buffer, size_t bufferSize);

    const Bitmap& screen() const { return screen_; }
    const GraphicsSettings& settings() const { return settings_; }
    bool inGraphicsMode() const { return graphicsMode_; }
    // The RGBI colour number (0 ... 15) in which lit pixels are shown now.
    int displayColour() const { return settings_.paletteEntry0; }

    void setDisplayListener(DisplayListener* listener) { listener_ = listener; }
    // Null (as in the viewer) or the notes told what drawing loses of what it was asked for.
    void setDrawingNotes(DrawingNotes* notes) { notes_ = notes; }
    DrawingNotes* drawingNotes() const { return notes_; }

private:
    // Screen cleared, settings at their defaults, lit pixels white; the listener is told.
    void startGraphicsMode();
    // 3 for a thick line style, unless a stroked text has drawn since it was set.
    int lineWidthPixels() const;
    uint8_t drawingValue() const { return settings_.colour & 1; }
    void drawBitmapText(int x, int y, std::string_view text);
    void drawStrokedText(int x, int y, std::string_view text);
    void noteTextPlacement(int16_t x, int16_t y, std::string_view text) const;
    // False when notes that leave the screen as it is listen: nothing is painted then.
    bool painting() const;

    Bitmap screen_;
    GraphicsSettings settings_;
    FillTile fillTile_;  // the fill style in force, spread out over eight screen rows
    FloodFiller floodFiller_;
    // Stroked text draws with a one-pixel pen and leaves it so: lines stay one pixel wide
    // until the next accepted setLineStyle.
    bool strokedTextNarrowedLines_ = false;
    bool graphicsMode_ = false;
    DisplayListener* listener_ = nullptr;
    DrawingNotes* notes_ = nullptr;
};

// How text not wholly on the screen is drawn.
enum class TextCut : uint8_t {
    AtTheEdges,      // Triplex: its strokes are cut where they leave the screen
    WholeCellsOnly,  // 8x8: only the cells wholly on the screen are drawn, none when it starts left of it
};

// Told what the drawing loses of what it was asked for, so that a tool can tell a page's
// author without showing the page (`lantern check`). The viewer sets none: the service
// then only tests for it.
class DrawingNotes {
public:
    // What the screen gets while the notes listen.
    enum class Screen : uint8_t {
        Painted,
        // Left as it is, for a tool that wants only the notes and shows nothing: every
        // setting and note is as when painting, and getImage still reads the screen.
        Untouched,
    };
    // firstCoveredRow: the first of the screen's bottom rows that something drawn over the
    // picture later hides (the viewer's menu bar); kScreenHeight when nothing does.
    explicit DrawingNotes(int firstCoveredRow = kScreenHeight, Screen screen = Screen::Painted)
        : firstCoveredRow_(firstCoveredRow), screen_(screen) {}
    virtual ~DrawingNotes() = default;
    int firstCoveredRow() const { return firstCoveredRow_; }
    Screen screen() const { return screen_; }

    // Text of outText or outTextXY (not empty) that does not lie wholly on the screen.
    virtual void textOffScreen(const ScreenRect& box, std::string_view text, TextCut cut) = 0;
    // Text wholly on the screen that reaches the covered rows.
    virtual void textCovered(const ScreenRect& box, std::string_view text) = 0;

private:
    int firstCoveredRow_;
    Screen screen_;
};

// One test when no notes listen, as in the viewer.
inline bool Graphics::painting() const {
    return notes_ == nullptr || notes_->screen() == DrawingNotes::Screen::Painted;
}

// The graphics card as the viewer's start-up leaves it: the built-in driver and font
// registered and the 640x200 mode started (screen cleared, every setting at its default).
// For what draws without the viewer: the headless platform, tests, fuzzers, benchmarks.
void startAsTheViewerDoes(Graphics& graphics);
Graphics startedGraphics();

}  // namespace lantern
