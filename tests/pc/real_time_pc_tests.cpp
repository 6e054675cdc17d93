#include "pc/real_time_pc.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "support/expect_halt.h"

namespace lantern {
namespace {

constexpr uint64_t kStart_us = 5'000'000;  // the host's clock has an origin of its own

// Nobody is going to type anything more, and the PC waits for it.
struct NobodyTyped {};

// A host whose time moves only when the PC waits (or a test says the program spent some),
// with the reader's input arriving at set moments.
class FakeHost : public Host {
public:
    uint64_t time_us = kStart_us;
    std::multimap<uint64_t, HostInput> arriving;  // at a time on the host's clock
    std::vector<ToneChange> tones;
    std::vector<std::pair<uint64_t, Frame>> presented;
    int settled = 0;

    void at(uint64_t after_ms, HostInput input) { arriving.emplace(kStart_us + after_ms * 1000, std::move(input)); }
    uint64_t elapsed_ms() const { return (time_us - kStart_us) / 1000; }
    uint64_t elapsed_us() const { return time_us - kStart_us; }

    uint64_t now_us() override { return time_us; }
    void waitForInput(uint64_t deadline_us, InputSink& sink) override {
        if (handOver(sink)) return;
        if (deadline_us <= time_us) return;
        if (arriving.empty() && deadline_us - kStart_us > 600'000'000) throw NobodyTyped{};
        time_us = arriving.empty() ? deadline_us : std::min(deadline_us, arriving.begin()->first);
        handOver(sink);
    }
    void present(const Frame& frame) override { presented.emplace_back(time_us, frame); }
    void tone(uint64_t at_us, uint16_t frequency_hz) override { tones.push_back({at_us, frequency_hz}); }
    void screenSettled() override { ++settled; }

private:
    bool handOver(InputSink& sink) {
        bool any = false;
        while (!arriving.empty() && arriving.begin()->first <= time_us) {
            sink.input(arriving.begin()->second);
            arriving.erase(arriving.begin());
            any = true;
        }
        return any;
    }
};

class NoFiles : public Files {
public:
    std::unique_ptr<ByteReader> openForReading(std::string_view, int& error) override {
        error = pc_error::kFileNotFound;
        return nullptr;
    }
    int replaceWhole(std::string_view, std::string_view) override { return pc_error::kAccessDenied; }
};

class NoPrinter : public Printer {
public:
    int printLine(std::string_view) override { return 0; }
};

struct RealTimePcTest : ::testing::Test {
    FakeHost host;
    NoFiles files;
    NoPrinter printer;
    RealTimePc pc{host, files, printer};
    Speaker& speaker = pc.platform().speaker;
    Console& console = pc.platform().console;
};

TEST_F(RealTimePcTest, DelaysTakeTheirLengthAndManyShortOnesAddUpToTheirSum) {
    speaker.delay(100);
    EXPECT_EQ(host.elapsed_us(), 100'000u);
    for (int i = 0; i < 100; ++i) speaker.delay(1);
    EXPECT_EQ(host.elapsed_us(), 200'000u);
    speaker.delay(0);
    EXPECT_EQ(host.elapsed_us(), 200'000u);
}

// A program that fell behind (slow drawing, a key wait) is caught up to within the slack:
// the delay after it is shortened by at most that much.
TEST_F(RealTimePcTest, TheClockCatchesUpWithRealTimeWithinTheSlack) {
    host.time_us += 50'000;  // the program spent 50 ms drawing
    speaker.delay(10);       // its clock is at 35 ms and the delay ends at 45: no wait
    EXPECT_EQ(host.elapsed_us(), 50'000u);
    speaker.delay(10);       // ends at 55 ms
    EXPECT_EQ(host.elapsed_us(), 55'000u);
}

TEST_F(RealTimePcTest, ToneChangesComeInOrderEachTakingItsTimeOnTheClock) {
    speaker.sound(440);
    speaker.sound(880);
    speaker.sound(18);  // inaudible: nothing at all
    speaker.noSound();
    ASSERT_EQ(host.tones.size(), 3u);
    EXPECT_EQ(host.tones[0].at_us, kStart_us);
    EXPECT_EQ(host.tones[0].frequency_hz, 440);
    EXPECT_EQ(host.tones[1].at_us, kStart_us + kToneChange_us);
    EXPECT_EQ(host.tones[1].frequency_hz, 880);
    EXPECT_EQ(host.tones[2].at_us, kStart_us + 2 * kToneChange_us);
    EXPECT_EQ(host.tones[2].frequency_hz, 0);

    // A burst of changes lasts as long on the host as on the period's PC, less the lead.
    for (int i = 0; i < 7100; ++i) speaker.sound(uint16_t(100 + i % 900));
    EXPECT_GE(host.elapsed_us(), 7102 * kToneChange_us - kToneLead_us);
    EXPECT_LE(host.elapsed_us(), 7102 * kToneChange_us);
}

TEST_F(RealTimePcTest, KeysTypedDuringADelayAreReadAfterItInOrder) {
    host.at(10, HostInput::keyPress(PcKey::Down));
    host.at(20, HostInput::typed("y\xc3\xa9"));  // y and e acute, which code page 437 has as 130
    speaker.delay(100);
    EXPECT_EQ(host.elapsed_ms(), 100u);
    EXPECT_EQ(console.readKey(), 0);
    EXPECT_EQ(console.readKey(), 80);
    EXPECT_EQ(console.readKey(), 'y');
    EXPECT_EQ(console.readKey(), 130);
}

// Ctrl-Break (or closing the window) empties the keys typed before it, ends a delay or the
// siren's tone waits at once, and ends the program at its next write or read.
TEST_F(RealTimePcTest, CtrlBreakEndsTheWaitsAndTheProgramAtItsNextConsoleCall) {
    struct Case {
        const char* name;
        HostInput breakInput;
        bool duringSiren;
        bool endAtRead;
    };
    const Case cases[] = {
        {"Ctrl-Break in a delay, then a write", HostInput::ctrlBreak(), false, false},
        {"a close in a delay, then a read", HostInput::close(), false, true},
        {"Ctrl+Pause in the siren, then a read", HostInput::keyPress(PcKey::Pause, {false, true, false}), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        RealTimePc pc(host, files, printer);
        host.at(10, HostInput::typed("a"));
        host.at(30, c.breakInput);
        if (c.duringSiren) {
            for (int i = 0; i < 7100; ++i) pc.platform().speaker.sound(uint16_t(400 + i % 700));
        } else {
            pc.platform().speaker.delay(1000);
        }
        EXPECT_LT(host.elapsed_ms(), 32u);
        EXPECT_EQ(pc.console().keysLeft(), 1u);  // the Ctrl-Break alone
        const auto end = [&] {
            if (c.endAtRead) pc.platform().console.readKey();
            else pc.platform().console.write("more");
        };
        EXPECT_EQ(testing::expectHalt(end, 255), "^C");
    }
}

TEST_F(RealTimePcTest, ACtrlBreakPressedWhileTheProgramDrawsEndsItAtItsNextWrite) {
    host.at(0, HostInput::ctrlBreak());
    EXPECT_EQ(testing::expectHalt([&] { console.write("x"); }, 255), "^C");
}

// A printer whose device stays busy for busy_ms at the end of each form (a print command
// still printing), waiting through the PC as a printer of the host does.
class BusyPrinter : public Printer {
public:
    uint32_t busy_ms = 1000;
    PrinterWait* wait = nullptr;

    int printLine(std::string_view) override { return 0; }
    int endForm() override {
        for (uint32_t waited_ms = 0; waited_ms < busy_ms; waited_ms += 20) wait->meanwhile(20);
        return 0;
    }
    void waitThrough(PrinterWait* printerWait) override { wait = printerWait; }
};

// While the printer keeps the program waiting the screen stays up and the reader's input
// is taken: a close ends the program there and then, as a Ctrl-Break does.
TEST_F(RealTimePcTest, ABusyPrinterWaitsThroughTheHostAndACloseEndsTheProgramThere) {
    BusyPrinter busy;
    {
        FakeHost host;
        RealTimePc pc(host, files, busy);
        ASSERT_NE(busy.wait, nullptr);
        EXPECT_EQ(pc.platform().printer.endForm(), 0);
        EXPECT_EQ(host.elapsed_ms(), 1000u);
        EXPECT_GE(host.presented.size(), 10u);

        host.at(1100, HostInput::close());
        EXPECT_EQ(testing::expectHalt([&] { pc.platform().printer.endForm(); }, 255), "^C");
        EXPECT_LE(host.elapsed_ms(), 1120u);
    }
    EXPECT_EQ(busy.wait, nullptr);  // the printer outlives the PC and blocks again
}

// While a key is awaited the screen is shown with the text screen's cursor on, then off,
// for kCursorBlinkHalf_ms each; every key wait shows the screen and settles it, even when
// a key was typed ahead.
TEST_F(RealTimePcTest, TheScreenIsShownAtEveryKeyWaitWithTheCursorBlinking) {
    ASSERT_FALSE(pc.graphics().inGraphicsMode());  // the text screen, with its cursor
    host.at(1000, HostInput::typed("ab"));
    EXPECT_EQ(console.readKey(), 'a');
    const std::vector<uint64_t> blinks_ms = {0, 267, 534, 801};
    ASSERT_EQ(host.presented.size(), blinks_ms.size());
    const Frame& cursorOn = host.presented[0].second;
    for (size_t i = 0; i < blinks_ms.size(); ++i) {
        EXPECT_EQ((host.presented[i].first - kStart_us) / 1000, blinks_ms[i]);
        const bool shownOn = (blinks_ms[i] / kCursorBlinkHalf_ms) % 2 == 0;
        EXPECT_EQ(host.presented[i].second == cursorOn, shownOn) << "at " << blinks_ms[i] << " ms";
    }
    EXPECT_EQ(console.readKey(), 'b');  // typed ahead: no wait, but the screen is shown
    EXPECT_EQ(host.presented.size(), blinks_ms.size() + 1);
    EXPECT_EQ(host.settled, 2);
}

}  // namespace
}  // namespace lantern
