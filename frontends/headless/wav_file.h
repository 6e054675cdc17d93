#pragma once
// The PC speaker over a run's virtual time as a WAV file: a square wave at each tone's
// frequency, silence where no tone sounds.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/speaker.h"

namespace lantern {

inline constexpr uint32_t kWavSampleRate_hz = 22050;

// 8-bit unsigned mono samples from time 0 to the end of the run, written as the tone
// changes come, so the run's length costs no memory.
class WavStream {
public:
    WavStream() = default;
    ~WavStream();
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    // False with error set when the file cannot be made.
    bool open(const std::filesystem::path& file, std::string& error);
    // Tone changes in time order.
    void toneChanged(const ToneChange& change);
    // The samples up to end_us and the header with the count. False with error set when
    // any part could not be written.
    bool finish(uint64_t end_us, std::string& error);

private:
    void writeSamplesBefore(uint64_t sampleEnd);
    void flush();

    std::filesystem::path path_;
    std::FILE* out_ = nullptr;
    bool written_ = true;
    std::deque<ToneChange> pending_;  // changes not yet in force at the next sample
    uint64_t nextSample_ = 0;
    uint16_t frequency_hz_ = 0;
    uint64_t phase_ = 0;  // in 1/(2^32) of a period
    std::vector<uint8_t> buffer_;
};

// The whole WAV at once from the changes of a finished run.
bool writeSpeakerWav(const std::filesystem::path& file, const std::vector<ToneChange>& changes,
                     uint64_t end_us, std::string& error);

}  // namespace lantern
