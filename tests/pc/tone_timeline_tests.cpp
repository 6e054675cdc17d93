#include "pc/tone_timeline.h"

#include <gtest/gtest.h>

#include <vector>

namespace lantern {
namespace {

constexpr int kRate_hz = 48000;

// Sign changes in samples[from, to): two per period of a square wave.
int signChanges(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int changes = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if ((samples[i] > 0) != (samples[i - 1] > 0) && samples[i] != 0 && samples[i - 1] != 0) ++changes;
    }
    return changes;
}

TEST(ToneTimeline, ChangesLandAtTheirOwnSampleAcrossRenderCalls) {
    ToneTimeline timeline(kRate_hz, 1000);
    timeline.add(10'000, 1000);  // 10 ms in: 1 kHz
    timeline.add(30'000, 3000);  // 30 ms in: 3 kHz
    timeline.add(40'000, 0);     // 40 ms in: silent
    std::vector<int16_t> samples(size_t(kRate_hz) / 20);  // 50 ms, rendered in two pieces
    timeline.render(samples.data(), 1000, 0);
    timeline.render(samples.data() + 1000, samples.size() - 1000, 1000 * 1'000'000 / kRate_hz);

    const auto at = [](int ms) { return size_t(ms) * kRate_hz / 1000; };
    for (size_t i = 0; i < at(10); ++i) ASSERT_EQ(samples[i], 0) << i;
    EXPECT_NE(samples[at(10)], 0);
    EXPECT_NEAR(signChanges(samples, at(10), at(30)), 40, 1);  // 20 ms of 1 kHz
    EXPECT_NEAR(signChanges(samples, at(30), at(40)), 60, 1);  // 10 ms of 3 kHz
    // The second span starts at a whole microsecond, so its samples may fall one early.
    for (size_t i = at(40) + 1; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << i;
    EXPECT_EQ(timeline.pendingChanges(), 0u);
}

TEST(ToneTimeline, ChangesOlderThanTheSpanTakeEffectAtOnceInOrder) {
    ToneTimeline timeline(kRate_hz, 1000);
    timeline.add(100, 500);
    timeline.add(200, 2000);  // the later of two late changes is the one heard
    std::vector<int16_t> samples(size_t(kRate_hz) / 100);  // 10 ms
    timeline.render(samples.data(), samples.size(), 5'000);
    EXPECT_NEAR(signChanges(samples, 0, samples.size()), 40, 1);
}

}  // namespace
}  // namespace lantern
