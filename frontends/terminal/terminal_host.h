#pragma once
// A terminal as the PC's host (pc/host.h): the keys from the terminal's bytes
// (key_parser.h), the screen in the mode the terminal can show (terminal_picture.h) with a
// status line of the keys under it, and the speaker as the terminal's bell. The terminal
// is held as terminal_session.h says and given back when the host goes.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frontends/terminal/key_parser.h"
#include "frontends/terminal/terminal_picture.h"
#include "frontends/terminal/terminal_probe.h"
#include "frontends/terminal/terminal_session.h"
#include "pc/console_model.h"
#include "pc/graphics.h"
#include "pc/host.h"

namespace lantern {

// How a lone Esc waits for the letter or digit that would make it Alt+letter or a
// function key, and for the rest of a sequence cut short.
inline constexpr uint64_t kEscapeWait_ms = 300;
// The bell rings at a tone's start, at most this often (a siren is one ring, not fifty).
inline constexpr uint64_t kBellInterval_ms = 250;

enum class SoundChoice : uint8_t { Bell, Card, Off };

struct TerminalOptions {
    std::optional<PictureMode> mode;  // nothing: ask the terminal
    SoundChoice sound = SoundChoice::Bell;
    // Plays the speaker when the sound is the sound card's (times on now_us's clock).
    std::function<void(uint64_t at_us, uint16_t frequency_hz)> soundCard;
};

class TerminalHost : public Host, private DisplayListener {
public:
    // Holds the terminal on standard input and output and asks it what it can show;
    // nullptr with the reason when they are no terminal.
    static std::unique_ptr<TerminalHost> open(TerminalOptions options, std::string& error);
    ~TerminalHost() override;

    PictureMode mode() const { return mode_; }
    // Follows the words drawn and the mode, for the text mode's words and text screen.
    void follow(Graphics& graphics, const ConsoleModel& console);
    // Lets go of them again: called before the PC they belong to goes away.
    void stopFollowing();

    uint64_t now_us() override;
    void waitForInput(uint64_t deadline_us, InputSink& sink) override;
    void present(const Frame& frame) override;
    void tone(uint64_t at_us, uint16_t frequency_hz) override;

private:
    TerminalHost(std::unique_ptr<TerminalSession> session, TerminalOptions options);
    void ask();
    // Reads what the terminal sent into events; true when bytes came.
    bool readBytes();
    // Hands over what the events hold; true when any was input.
    bool handOver(InputSink& sink);
    void redraw();
    void drawStatusLine(const PictureArea& area);
    PictureArea pictureArea(bool wholeTerminal) const;

    void paletteChanged(int, int) override {}
    void modeChanged(bool) override { words_.clear(); }
    void textDrawn(int16_t x, int16_t y, std::string_view text) override;
    void screenCleared() override { words_.clear(); }

    std::unique_ptr<TerminalSession> session_;
    TerminalOptions options_;
    PictureMode mode_ = PictureMode::Text;
    std::unique_ptr<PictureWriter> writer_;
    KeyParser parser_;
    std::deque<TerminalEvent> events_;
    TerminalAnswers answers_;
    uint64_t origin_us_ = 0;
    uint64_t lastByte_us_ = 0;
    uint64_t lastBell_us_ = 0;
    uint16_t sounding_hz_ = 0;
    TerminalSize size_;
    bool statusShown_ = false;
    std::optional<Frame> frame_;
    Graphics* graphics_ = nullptr;
    const ConsoleModel* console_ = nullptr;
    TextMirror words_;
};

}  // namespace lantern
