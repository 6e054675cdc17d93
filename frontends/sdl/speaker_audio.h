#pragma once
// The PC speaker on the sound card: a square wave following a ToneTimeline, played a fixed
// latency behind the program's clock so that changes made in quick succession keep their
// spacing. No SDL in this header.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace lantern {

using ProgramClock = std::chrono::steady_clock;

class SpeakerAudio {
public:
    // Opens the default audio device and starts playing silence; nullptr with the reason in
    // error when there is no device. Times given to add() count from origin.
    static std::unique_ptr<SpeakerAudio> open(ProgramClock::time_point origin, std::string& error);
    ~SpeakerAudio();
    SpeakerAudio(const SpeakerAudio&) = delete;
    SpeakerAudio& operator=(const SpeakerAudio&) = delete;

    // From at_us on (microseconds after origin) the speaker sounds frequency_hz; 0 silences it.
    void add(uint64_t at_us, uint16_t frequency_hz);
    // How far the sound trails the program's clock; a change is heard this much later.
    uint64_t latency_us() const;

private:
    struct Impl;
    explicit SpeakerAudio(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace lantern
