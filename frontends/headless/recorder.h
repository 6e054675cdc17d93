#pragma once
// What a headless run leaves behind: the trace of its events, a picture at every key
// wait, and where it was waiting last. The recorder listens to the console, the speaker
// and the graphics service, and is told of opened page scripts and printed lines by the
// two decorators below, which sit between the viewer and the real files and printer.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/gif_file.h"
#include "frontends/headless/virtual_speaker.h"
#include "pc/console_model.h"
#include "pc/display.h"
#include "pc/graphics.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace lantern {

struct RecorderOptions {
    std::optional<std::filesystem::path> screensFolder;  // a numbered PNG at every key wait
    bool keepLastPicture = false;
    std::FILE* traceOut = nullptr;  // each trace line is written here as it happens
    bool keepTrace = false;         // and kept in memory for trace() (a long run grows it)
    // Every screen shown, at a key wait or a delay, on the virtual clock; each key wait
    // lasts gifKeyWait_ms in it, for the reader to read the page.
    GifRecording* gif = nullptr;
    uint64_t gifKeyWait_ms = 0;
};

class Recorder : public ConsoleObserver, public SpeakerObserver, public DisplayListener {
public:
    explicit Recorder(RecorderOptions options);
    // Listens to the devices from now on; until then nothing is traced.
    void listenTo(Graphics& graphics, ConsoleModel& console, VirtualSpeaker& speaker);

    // ConsoleObserver
    void waitingForKey() override;
    void keyRead(uint8_t code) override;
    // SpeakerObserver
    void delayed(uint16_t delay_ms) override;
    void soundCalled(uint16_t frequency_hz) override;
    void toneStopped() override;
    // DisplayListener
    void paletteChanged(int entry, int colour) override;
    void modeChanged(bool graphicsMode) override;

    void pageOpened(std::string_view name);
    void linePrinted(std::string_view text);
    void exited(int exitCode);
    // A picture as at a key wait, where the window shows a screen until its reader closes
    // it (the end of a book that lacks a page), with no key read.
    void takePicture();

    // The trace, one event a line, each ended by "\n", when kept.
    const std::string& trace() const { return trace_; }
    // "page NAME" or "the text screen": where the program waited for a key last.
    const std::string& waitingPlace() const { return waitingPlace_; }
    const std::optional<Frame>& lastPicture() const { return lastPicture_; }
    // The display as it stands now.
    Frame currentPicture() const;
    // The virtual clock with every key wait's time in the GIF added.
    uint64_t gifClock_us() const;
    // Ends the GIF: when the program ended otherwise than waiting for a key, with the screen
    // as it stands, shown for one key wait.
    bool finishGif(bool waitingForKey, std::string& error);
    // The first PNG that could not be written, if any.
    const std::string& screenError() const { return screenError_; }

private:
    void traceLine(std::string_view line);

    const Graphics* graphics_ = nullptr;
    const ConsoleModel* console_ = nullptr;
    const VirtualSpeaker* speaker_ = nullptr;
    uint64_t keyWaits_us_ = 0;  // the time key waits took in the GIF so far
    RecorderOptions options_;
    std::string trace_;
    std::string lastPage_;
    std::string waitingPlace_;
    std::optional<Frame> lastPicture_;
    int picturesTaken_ = 0;
    std::string screenError_;
};

// Files that tell the recorder when a page script is opened (every file but the bookmark).
class TracingFiles : public Files {
public:
    TracingFiles(Files& inner, Recorder& recorder) : inner_(inner), recorder_(recorder) {}
    std::unique_ptr<ByteReader> openForReading(std::string_view name, int& error) override;
    int replaceWhole(std::string_view name, std::string_view bytes) override;

private:
    Files& inner_;
    Recorder& recorder_;
};

// A printer that tells the recorder of every line the device accepted.
class TracingPrinter : public Printer {
public:
    TracingPrinter(Printer& inner, Recorder& recorder) : inner_(inner), recorder_(recorder) {}
    int printLine(std::string_view text) override;
    int endForm() override { return inner_.endForm(); }

private:
    Printer& inner_;
    Recorder& recorder_;
};

}  // namespace lantern
