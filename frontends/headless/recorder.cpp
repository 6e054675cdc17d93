/*
 * Turns the callbacks of the graphics, console and speaker into trace lines, key-wait pictures and
 * GIF frames. listenTo must come before any callback that composes a picture, since those
 * dereference the device pointers it stores. GIF time is the speaker's virtual clock plus
 * gifKeyWait_ms for each key wait so far, so key waits lengthen the animation without moving the
 * program's clock. TracingFiles and TracingPrinter forward to the real files and printer and
 * report page opens and accepted lines.
 */
#include "frontends/headless/recorder.h"

#include <cstdio>

#include "frontends/headless/png_file.h"
#include "viewer/viewer.h"

namespace lantern {

namespace {

std::string numberedPng(int number) {
    char name[16];
    // Page 7 gives "0007.png"; numbers above 9999 simply take more digits.
    std::snprintf(name, sizeof name, "%04d.png", number);
    return name;
}

}  // namespace

Recorder::Recorder(RecorderOptions options) : options_(std::move(options)), waitingPlace_("the text screen") {}

void Recorder::listenTo(Graphics& graphics, ConsoleModel& console, VirtualSpeaker& speaker) {
    graphics_ = &graphics;
    console_ = &console;
    speaker_ = &speaker;
    graphics.setDisplayListener(this);
    console.setObserver(this);
    speaker.setObserver(this);
}

// A line may go to traceOut, into memory, to both or to neither.
void Recorder::traceLine(std::string_view line) {
    if (options_.traceOut != nullptr) {
        std::fwrite(line.data(), 1, line.size(), options_.traceOut);
        std::fputc('\n', options_.traceOut);
    }
    if (!options_.keepTrace) return;
    trace_ += line;
    trace_ += '\n';
}

// Pictures show the text screen's cursor: the program is waiting for a key there.
Frame Recorder::currentPicture() const { return composeFrame(*graphics_, console_->textScreen(), true); }

// Example: speaker at 3 s after two key waits of 2000 ms gives 3,000,000 + 4,000,000 = 7,000,000
// us.
uint64_t Recorder::gifClock_us() const { return speaker_->now_us() + keyWaits_us_; }

bool Recorder::finishGif(bool waitingForKey, std::string& error) {
    // A run that stopped at a key wait has shown its last screen for that wait already.
    if (waitingForKey) return options_.gif->finish(gifClock_us(), error);
    options_.gif->show(currentPicture(), gifClock_us());
    return options_.gif->finish(gifClock_us() + options_.gifKeyWait_ms * 1000, error);
}

void Recorder::waitingForKey() {
    // A page name is given only in graphics mode; back on the text screen the place reverts even
    // if a page was opened before.
    waitingPlace_ = graphics_->inGraphicsMode() && !lastPage_.empty() ? "page " + lastPage_ : "the text screen";
    if (options_.gif != nullptr) {
        options_.gif->show(currentPicture(), gifClock_us());
        // The frame is stamped first and the clock moved after it, so the next frame starts once
        // this wait is over.
        keyWaits_us_ += options_.gifKeyWait_ms * 1000;
    }
    takePicture();
}

void Recorder::takePicture() {
    if (!options_.screensFolder && !options_.keepLastPicture) return;
    Frame picture = currentPicture();
    if (options_.screensFolder) {
        std::string error;
        // Pre-increment makes the first file 0001.png.
        const auto file = *options_.screensFolder / numberedPng(++picturesTaken_);
        // Only the first failure is kept, and pictures keep being taken after it.
        if (!writeFramePng(file, picture, error) && screenError_.empty()) screenError_ = error;
    }
    if (options_.keepLastPicture) lastPicture_ = std::move(picture);
}

void Recorder::keyRead(uint8_t code) { traceLine("key " + std::to_string(code)); }
void Recorder::delayed(uint16_t delay_ms) {
    // The screen was shown for the whole delay, which the clock has passed already; the
    // cursor shows only at key waits.
    if (options_.gif != nullptr)
        options_.gif->show(composeFrame(*graphics_, console_->textScreen(), false),
                           gifClock_us() - uint64_t(delay_ms) * 1000);
    traceLine("delay " + std::to_string(delay_ms));
}
void Recorder::soundCalled(uint16_t frequency_hz) { traceLine("sound " + std::to_string(frequency_hz)); }
void Recorder::toneStopped() { traceLine("nosound"); }

void Recorder::paletteChanged(int entry, int colour) {
    traceLine("palette " + std::to_string(entry) + " " + std::to_string(colour));
}

void Recorder::modeChanged(bool graphicsMode) { traceLine(graphicsMode ? "mode graphics" : "mode text"); }

void Recorder::pageOpened(std::string_view name) {
    lastPage_ = std::string(name);
    traceLine("page " + lastPage_);
}

void Recorder::linePrinted(std::string_view text) { traceLine("print " + std::string(text)); }
void Recorder::exited(int exitCode) { traceLine("exit " + std::to_string(exitCode)); }

std::unique_ptr<ByteReader> TracingFiles::openForReading(std::string_view name, int& error) {
    // The bookmark is left out so it never becomes lastPage_; the name is reported before opening,
    // so a failed open is traced too.
    if (name != kBookmarkName) recorder_.pageOpened(name);
    return inner_.openForReading(name, error);
}

int TracingFiles::replaceWhole(std::string_view name, std::string_view bytes) {
    return inner_.replaceWhole(name, bytes);
}

int TracingPrinter::printLine(std::string_view text) {
    const int error = inner_.printLine(text);
    // A line is traced only when the inner printer returned 0.
    if (error == 0) recorder_.linePrinted(text);
    return error;
}

}  // namespace lantern
