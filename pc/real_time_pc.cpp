#include "pc/real_time_pc.h"

namespace lantern {

// The host's input as PC key codes in the console's one queue.
class RealTimePc::KeyInput : public InputSink {
public:
    explicit KeyInput(ConsoleModel& console) : console_(console) {}

    void input(const HostInput& input) override {
        // After a Ctrl-Break nothing more is read: the program ends at its next console call.
        if (console_.ctrlBreakPending()) return;
        const KeyPressCodes press = codesForInput(input);
        if (press.ctrlBreak) {
            console_.pressCtrlBreak();
            return;
        }
        for (uint8_t code : press.codes) console_.type(code);
    }

private:
    ConsoleModel& console_;
};

// The console, waiting for keys as they are typed, with the screen presented meanwhile.
class RealTimePc::WaitingConsole : public ConsoleModel {
public:
    explicit WaitingConsole(RealTimePc& pc) : pc_(pc) {}
    // Ends the program when a Ctrl-Break is pending (see ConsoleModel::noticeCtrlBreak).
    void endOnCtrlBreak() { noticeCtrlBreak(); }

protected:
    // Every key wait shows the screen, even when a key is already queued.
    void newKeyWanted() override {
        pc_.present(true);
        pc_.host_.screenSettled();
    }

    // The screen is on show with the cursor on (newKeyWanted): it is shown again only when
    // the cursor blinks.
    void awaitKey() override {
        const uint64_t since_us = pc_.host_.now_us();
        uint64_t shownBlinks = 0;
        for (;;) {
            pc_.takeInput();
            if (keysLeft() > 0) return;
            const uint64_t waited_ms = (pc_.host_.now_us() - since_us) / 1000;
            const uint64_t blinks = waited_ms / kCursorBlinkHalf_ms;
            if (blinks != shownBlinks) pc_.present(blinks % 2 == 0);
            shownBlinks = blinks;
            pc_.host_.waitForInput(since_us + (blinks + 1) * kCursorBlinkHalf_ms * 1000, *pc_.input_);
        }
    }

    void takeInputMeanwhile() override { pc_.takeInput(); }

private:
    RealTimePc& pc_;
};

// The speaker and the program's clock (see the header).
class RealTimePc::ClockedSpeaker : public Speaker {
public:
    explicit ClockedSpeaker(RealTimePc& pc) : pc_(pc), origin_us_(pc.host_.now_us()) {}

    void delay(uint16_t delay_ms) override {
        pc_.present(false);
        if (delay_ms >= kReadingPause_ms) pc_.host_.screenSettled();
        pc_.takeInput();
        program_us_ = programNow_us() + uint64_t(delay_ms) * 1000;
        waitUntilProgramTime();
    }

protected:
    void startTone(uint16_t frequency_hz) override {
        const uint64_t at_us = programNow_us();
        pc_.host_.tone(origin_us_ + at_us, frequency_hz);
        program_us_ = at_us + kToneChange_us;
        if (program_us_ > realNow_us() + kToneLead_us) waitUntilProgramTime();
    }

    void stopTone() override { pc_.host_.tone(origin_us_ + programNow_us(), 0); }

private:
    uint64_t realNow_us() const { return pc_.host_.now_us() - origin_us_; }

    uint64_t programNow_us() {
        const uint64_t real_us = realNow_us();
        if (real_us > program_us_ + kCatchUpSlack_us) program_us_ = real_us - kCatchUpSlack_us;
        return program_us_;
    }

    // Waits in real time until the program's clock, taking input; returns early after a
    // Ctrl-Break, which ends the program at its next console call.
    void waitUntilProgramTime() {
        while (!pc_.console_->ctrlBreakPending() && realNow_us() < program_us_)
            pc_.host_.waitUntil(origin_us_ + program_us_, *pc_.input_);
    }

    RealTimePc& pc_;
    const uint64_t origin_us_;
    uint64_t program_us_ = 0;
};

// The printer's waits for its device, taken like a delay's: the screen stays up, the
// reader's input is taken, and a Ctrl-Break (or a close) ends the program there.
class RealTimePc::PrinterMeanwhile : public PrinterWait {
public:
    explicit PrinterMeanwhile(RealTimePc& pc) : pc_(pc) {}

    void meanwhile(uint32_t wait_ms) override {
        pc_.present(false);
        pc_.host_.waitForInput(pc_.host_.now_us() + uint64_t(wait_ms) * 1000, *pc_.input_);
        pc_.console_->endOnCtrlBreak();
    }

private:
    RealTimePc& pc_;
};

RealTimePc::RealTimePc(Host& host, Files& files, Printer& printer)
    : host_(host),
      printer_(printer),
      console_(std::make_unique<WaitingConsole>(*this)),
      input_(std::make_unique<KeyInput>(*console_)),
      speaker_(std::make_unique<ClockedSpeaker>(*this)),
      printerWait_(std::make_unique<PrinterMeanwhile>(*this)),
      platform_{graphics_, *console_, *speaker_, printer, files, random_} {
    printer_.waitThrough(printerWait_.get());
}

RealTimePc::~RealTimePc() { printer_.waitThrough(nullptr); }

const ConsoleModel& RealTimePc::console() const { return *console_; }

void RealTimePc::present(bool cursorVisible) {
    composeFrame(graphics_, console_->textScreen(), cursorVisible, frame_);
    host_.present(frame_);
}

void RealTimePc::takeInput() { host_.waitForInput(0, *input_); }

}  // namespace lantern
