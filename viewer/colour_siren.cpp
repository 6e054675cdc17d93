/*
 * Two menu actions share the viewer's console, graphics and state. colourDialog saves the area
 * under a box and draws the box with its instructions. Up and Down then step palette entry 0
 * through colours 0 to 15 until Enter or Esc, after which the saved area is put back. playSiren
 * clears the screen and sweeps the speaker from high to low, then ends with a burst of random
 * tones.
 */
#include "viewer/colour_siren.h"

#include <vector>

#include "pc/random.h"

namespace lantern {

namespace {

constexpr int16_t kBoxX1 = 93, kBoxY1 = 86, kBoxX2 = 547, kBoxY2 = 114;
// The saved area goes back two pixels right of and below where it was taken.
constexpr int16_t kRestoreX = 95, kRestoreY = 88;
constexpr int kLastColour = 15;

constexpr std::string_view kDialogLine1 = "     Use the up or down arrow keys to change color,";
constexpr std::string_view kDialogLine2 = "              press <Enter> when done.";
constexpr std::string_view kSirenText = "                             OK, YOU ASKED FOR IT!";

}  // namespace

void colourDialog(Viewer& viewer) {
    Graphics& graphics = viewer.platform.graphics;
    Console& console = viewer.platform.console;
    ViewerState& state = viewer.state;
    state.lastKey = 0;

    // When imageSize gives 0, the vector is empty and both the save and the restore are skipped;
    // the box then stays on the screen.
    std::vector<uint8_t> dialogBackground(graphics.imageSize(kBoxX1, kBoxY1, kBoxX2, kBoxY2));
    if (!dialogBackground.empty())
        graphics.getImage(kBoxX1, kBoxY1, kBoxX2, kBoxY2, dialogBackground.data(), dialogBackground.size());
    graphics.setFillStyle(int(FillPattern::Solid), 0);
    graphics.bar(kBoxX1, kBoxY1, kBoxX2, kBoxY2);
    graphics.setLineStyle(0, 0, kThickWidth);
    graphics.rectangle(kBoxX1, kBoxY1, kBoxX2, kBoxY2);
    graphics.setLineStyle(0, 0, kNormWidth);
    graphics.outTextXY(98, 91, kDialogLine1);
    graphics.outTextXY(98, 101, kDialogLine2);

    // Codes are taken as they come: "H" (72) steps up and "h" does nothing.
    while (state.lastKey != kKeyEnter && state.lastKey != kKeyEsc) {
        state.lastKey = console.readKey();
        // A 0 from readKey is followed by a scan code, which is read as the key in its place.
        if (state.lastKey == 0) state.lastKey = console.readKey();
        if (state.lastKey == uint8_t(ScanCode::Up)) --state.paletteColour;
        if (state.lastKey == uint8_t(ScanCode::Down)) ++state.paletteColour;
        // Wraps in both directions: Up at 0 gives -1, which becomes 15, and Down at 15 gives 16,
        // which becomes 0.
        if (state.paletteColour < 0) state.paletteColour = kLastColour;
        if (state.paletteColour > kLastColour) state.paletteColour = 0;
        graphics.setPalette(0, state.paletteColour);
    }

    if (!dialogBackground.empty())
        graphics.putImage(kRestoreX, kRestoreY, dialogBackground.data(), dialogBackground.size());
}

void playSiren(Viewer& viewer) {
    Graphics& graphics = viewer.platform.graphics;
    Speaker& speaker = viewer.platform.speaker;
    graphics.clearDevice();
    graphics.outTextXY(0, 95, kSirenText);
    // Plays one tone per hertz from kSirenHighest_hz down to kSirenLowest_hz, both included, each
    // lasting kSirenStep_ms.
    for (int frequency_hz = kSirenHighest_hz; frequency_hz >= kSirenLowest_hz; --frequency_hz) {
        speaker.sound(uint16_t(frequency_hz));
        speaker.delay(kSirenStep_ms);
    }
    // No delay between the burst's tones: it lasts as long as the tone changes take.
    for (int tone = 0; tone < kSirenBurstTones; ++tone)
        speaker.sound(viewer.platform.random.next(kSirenBurstBound_hz));
    // Stops the last random tone, which would otherwise keep sounding.
    speaker.noSound();
}

}  // namespace lantern
