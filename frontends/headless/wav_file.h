#pragma once
// The PC speaker over a run's virtual time as a WAV file: a square wave at each tone's
// frequency, silence where no tone sounds.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontends/headless/virtual_speaker.h"

namespace lantern {

inline constexpr uint32_t kWavSampleRate_hz = 22050;

// 8-bit unsigned mono samples from time 0 to end_us. False with error set on failure.
bool writeSpeakerWav(const std::filesystem::path& file, const std::vector<ToneChange>& changes,
                     uint64_t end_us, std::string& error);

}  // namespace lantern
