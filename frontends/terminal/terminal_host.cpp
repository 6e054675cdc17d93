/*
 * Connects the PC's host interface to a terminal. open takes the terminal through TerminalSession,
 * and ask sends the capability questions and waits for the replies that settle the picture mode
 * and its writer. Input bytes pass through readBytes into the KeyParser and the events queue.
 * handOver gives key input to the sink, carries out suspends and redraws after resize or continue
 * notices, and waitForInput repeats this with poll. present hands the latest frame, with the
 * followed console's text screen and mirrored words, to the writer and puts the status line
 * beneath it.
 */
#include "frontends/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace lantern {

namespace {

// Microseconds on the monotonic clock; now_us subtracts the value taken at construction, so host
// times start near zero.
uint64_t steadyNow_us() {
    return uint64_t(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// The keys as the status line shows them; cut at the terminal's width.
constexpr std::string_view kStatusLine =
    " \u2190\u2192 menu  Enter choose  \u2191\u2193 pages  F1 help  Esc quit  "
    "Esc 1\u2026Esc 0 = F1\u2026F10  Ctrl+C break  Ctrl+Z suspend";

// Keeps at most `columns` characters, counting each UTF-8 sequence as one column and sizing it by
// its lead byte (0xF0 and up: 4 bytes, 0xE0: 3, 0xC0: 2, else 1). For example, U+2190 begins with
// 0xE2, so it is copied as 3 bytes for one column. Every character is taken to fill exactly one
// column.
std::string cutToColumns(std::string_view text, int columns) {
    std::string out;
    int shown = 0;
    for (size_t at = 0; at < text.size() && shown < columns; ++shown) {
        size_t length = 1;
        const auto lead = uint8_t(text[at]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

}  // namespace

TerminalHost::TerminalHost(std::unique_ptr<TerminalSession> session, TerminalOptions options)
    : session_(std::move(session)), options_(std::move(options)), origin_us_(steadyNow_us()) {}

TerminalHost::~TerminalHost() { stopFollowing(); }

void TerminalHost::stopFollowing() {
    if (graphics_ != nullptr) graphics_->setDisplayListener(nullptr);
    graphics_ = nullptr;
    console_ = nullptr;
}

// Returns nullptr with the session's error when standard input or output is no terminal; otherwise
// the questions are answered before the host is returned, so mode() is settled from then on.
std::unique_ptr<TerminalHost> TerminalHost::open(TerminalOptions options, std::string& error) {
    auto session = TerminalSession::open(STDIN_FILENO, STDOUT_FILENO, error);
    if (session == nullptr) return nullptr;
    std::unique_ptr<TerminalHost> host(new TerminalHost(std::move(session), std::move(options)));
    host->ask();
    return host;
}

// Waits until the device-attributes reply, the last question asked, has been read, or until
// kProbeTimeout_ms has passed; only then are the mode, writer and size chosen.
void TerminalHost::ask() {
    session_->write(terminalQuestions());
    const uint64_t deadline_us = now_us() + kProbeTimeout_ms * 1000;
    while (!answers_.attributes) {
        const uint64_t now = now_us();
        if (now >= deadline_us) break;
        pollfd input{session_->inputFd(), POLLIN, 0};
        // The timeout is rounded up to whole milliseconds, so 1 to 999 µs left still sleeps
        // instead of spinning; on timeout or error the loop checks the deadline again.
        if (::poll(&input, 1, int((deadline_us - now + 999) / 1000)) <= 0) continue;
        readBytes();
        // Replies are read now; keys typed meanwhile stay for the program.
        for (auto it = events_.begin(); it != events_.end();) {
            if (it->kind != TerminalEvent::Kind::Reply) {
                ++it;
                continue;
            }
            readTerminalReply(it->reply, answers_);
            it = events_.erase(it);
        }
    }
    // A non-empty TMUX or a TERM starting with "screen" counts as a multiplexer, which gives text
    // mode unless a mode was asked for.
    const char* asked = std::getenv("TMUX");
    const char* program = std::getenv("TERM_PROGRAM");
    const bool multiplexer = (asked != nullptr && *asked != 0) ||
                             std::string_view(std::getenv("TERM") ? std::getenv("TERM") : "").starts_with("screen");
    mode_ = choosePictureMode(options_.mode, answers_, multiplexer, program != nullptr ? program : "");
    writer_ = makePictureWriter(mode_);
    if (answers_.kittyKeyboard) session_->useKittyKeyboard();
    size_ = session_->size();
}

void TerminalHost::follow(Graphics& graphics, const ConsoleModel& console) {
    graphics_ = &graphics;
    console_ = &console;
    graphics.setDisplayListener(this);
}

// Text made only of spaces, or drawn while no Graphics is followed, is ignored. The box's
// coordinates are clamped into int16_t range.
void TerminalHost::textDrawn(int16_t x, int16_t y, std::string_view text) {
    if (graphics_ == nullptr || text.find_first_not_of(' ') == std::string_view::npos) return;
    // Where the text lies, its justification and size taken into account: big text's
    // braille is cleared over its whole height.
    const ScreenRect box = graphics_->textBox(x, y, text);
    const auto coordinate = [](int value) { return int16_t(std::clamp<int>(value, INT16_MIN, INT16_MAX)); };
    words_.add(coordinate(box.left), coordinate(box.top), box.width(), text, box.height());
}

uint64_t TerminalHost::now_us() { return steadyNow_us() - origin_us_; }

bool TerminalHost::readBytes() {
    char bytes[4096];
    bool any = false;
    std::vector<TerminalEvent> out;
    for (;;) {
        const ssize_t count = ::read(session_->inputFd(), bytes, sizeof bytes);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        any = true;
        parser_.feed(std::string_view(bytes, size_t(count)), out);
    }
    if (any) lastByte_us_ = now_us();
    // A partial sequence, such as a lone Esc, is flushed as keys only after kEscapeWait_ms without
    // a new byte, so a sequence split across reads is still joined.
    if (parser_.pending() && now_us() >= lastByte_us_ + kEscapeWait_ms * 1000) parser_.flush(out);
    events_.insert(events_.end(), out.begin(), out.end());
    return any;
}

// Events are drained in order; Reply events that arrive after ask has finished are dropped.
// Notices are checked afterwards, and a resize or continue redraws the whole screen.
bool TerminalHost::handOver(InputSink& sink) {
    bool any = false;
    while (!events_.empty()) {
        TerminalEvent event = std::move(events_.front());
        events_.pop_front();
        switch (event.kind) {
        case TerminalEvent::Kind::Input:
            sink.input(event.input);
            any = true;
            break;
        case TerminalEvent::Kind::Suspend: session_->suspend(); break;
        case TerminalEvent::Kind::Reply: break;  // a late answer to the questions
        }
    }
    const TerminalNotices notices = session_->takeNotices();
    if (notices.resized || notices.continued) redraw();
    return any;
}

void TerminalHost::waitForInput(uint64_t deadline_us, InputSink& sink) {
    for (;;) {
        readBytes();
        if (handOver(sink)) return;
        const uint64_t now = now_us();
        if (now >= deadline_us) return;
        uint64_t until_us = deadline_us;
        // With a partial sequence pending, poll wakes at its escape deadline so that the next
        // readBytes flushes it. For example, a lone Esc read at 1000000 µs wakes at 1300000 even
        // if the caller's deadline is later.
        if (parser_.pending()) until_us = std::min(until_us, lastByte_us_ + kEscapeWait_ms * 1000);
        pollfd waits[2] = {{session_->inputFd(), POLLIN, 0}, {session_->noticeFd(), POLLIN, 0}};
        const uint64_t left_us = until_us > now ? until_us - now : 0;
        ::poll(waits, 2, int((left_us + 999) / 1000));
    }
}

// Leaves one row for the status line unless the whole terminal is used, with at least 1 row. The
// cell size comes from the window's pixels divided by its cells (1600x800 over 160x50 gives
// 10x16), or else from the terminal's reply, or else stays 0.
PictureArea TerminalHost::pictureArea(bool wholeTerminal) const {
    PictureArea area;
    area.columns = size_.columns;
    area.rows = std::max(1, wholeTerminal ? size_.rows : size_.rows - 1);
    if (size_.widthPixels > 0 && size_.heightPixels > 0) {
        area.cellWidthPixels = size_.widthPixels / size_.columns;
        area.cellHeightPixels = size_.heightPixels / size_.rows;
    } else if (answers_.cellWidthPixels > 0) {
        area.cellWidthPixels = answers_.cellWidthPixels;
        area.cellHeightPixels = answers_.cellHeightPixels;
    }
    return area;
}

void TerminalHost::present(const Frame& frame) {
    // The frame is kept so that redraw can show it again.
    if (!frame_ || !(*frame_ == frame)) frame_ = frame;
    // With no Graphics followed, the screen counts as being in graphics mode.
    const bool graphicsMode = graphics_ == nullptr || graphics_->inGraphicsMode();
    // The text screen in text mode takes every row, the status line's too.
    const bool wholeTerminal = mode_ == PictureMode::Text && !graphicsMode;
    const PictureArea area = pictureArea(wholeTerminal);
    ScreenContent content{*frame_, graphicsMode, console_ != nullptr ? &console_->textScreen() : nullptr,
                          &words_.pieces()};
    std::string out = writer_->update(content, area);
    if (!out.empty()) session_->write(out);
    if (wholeTerminal) statusShown_ = false;
    else if (!statusShown_) drawStatusLine(area);
}

void TerminalHost::drawStatusLine(const PictureArea& area) {
    // Moves to the first row below the picture area (1-based), then writes in reverse video and
    // erases to the end of the line.
    session_->write("\x1b[" + std::to_string(area.rows + 1) + ";1H\x1b[0;7m" +
                    cutToColumns(kStatusLine, size_.columns) + "\x1b[0m\x1b[K");
    statusShown_ = true;
}

// Clears the screen and makes the writer forget what it showed, so the next present sends
// everything; before any frame, only the clearing is done.
void TerminalHost::redraw() {
    size_ = session_->size();
    session_->write("\x1b[0m\x1b[2J");
    writer_->forget();
    statusShown_ = false;
    if (frame_) present(*frame_);
}

void TerminalHost::tone(uint64_t at_us, uint16_t frequency_hz) {
    // A bell rings only when a tone starts from silence, and at most once per kBellInterval_ms.
    const bool starts = frequency_hz != 0 && sounding_hz_ == 0;
    sounding_hz_ = frequency_hz;
    switch (options_.sound) {
    case SoundChoice::Off: return;
    case SoundChoice::Card:
        if (options_.soundCard) options_.soundCard(at_us, frequency_hz);
        return;
    case SoundChoice::Bell:
        if (starts && (lastBell_us_ == 0 || at_us >= lastBell_us_ + kBellInterval_ms * 1000)) {
            session_->write("\a");
            // Stored as at least 1, because 0 means no bell has rung yet.
            lastBell_us_ = std::max<uint64_t>(at_us, 1);
        }
        return;
    }
}

}  // namespace lantern
