/*
 * Carries out the window's capture requests: screenshotAsked saves the frame on show,
 * recordingToggled starts or finishes a recording, and pictureShown passes each new frame to a
 * running recording. recording_ is set only while a recording runs, and every method goes by it.
 * stopRecording always clears it, whether or not the file was written.
 */
#include "app/window/capture_keys.h"

#include <cstdio>

namespace lantern {

namespace {

constexpr const char* kTitle = "Lantern";

}  // namespace

CaptureKeys::~CaptureKeys() {
    // Stamped with the window's current time, as no later event will come to end it.
    if (recording_) stopRecording(window_.now_us());
}

void CaptureKeys::tell(const std::string& message, bool failed) {
    window_.setTitle(std::string(kTitle) + " - " + message);
    if (failed) std::fprintf(stderr, "lantern: %s\n", message.c_str());
}

void CaptureKeys::screenshotAsked(const Frame& shown) {
    std::string error;
    const auto saved = saveScreenshot(captures_, shown, error);
    if (!saved) return tell("no screenshot: " + error, true);
    tell("saved " + saved->front().filename().string() + " and " + saved->back().filename().string() + " in " +
             captures_.folder.string(),
         false);
}

void CaptureKeys::recordingToggled(const Frame& shown, uint64_t at_us) {
    if (recording_) return stopRecording(at_us);
    std::string error;
    recording_ = startRecording(captures_, recordingFile_, error);
    if (!recording_) return tell("no recording: " + error, true);
    // The frame already on screen becomes the recording's first picture, at the moment the key was
    // pressed.
    recording_->show(shown, at_us);
    tell("recording " + recordingFile_.filename().string() + " (Ctrl+Alt+F5 stops)", false);
}

void CaptureKeys::pictureShown(const Frame& shown, uint64_t at_us) {
    if (recording_) recording_->show(shown, at_us);
}

void CaptureKeys::stopRecording(uint64_t at_us) {
    std::string error;
    const bool written = recording_->finish(at_us, error);
    // Reset before telling, so even a failed finish ends the recording and the destructor never
    // finishes it a second time.
    recording_.reset();
    if (!written) return tell("recording not saved: " + error, true);
    tell("saved " + recordingFile_.filename().string() + " in " + captures_.folder.string(), false);
}

}  // namespace lantern
