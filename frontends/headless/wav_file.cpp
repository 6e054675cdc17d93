#include "frontends/headless/wav_file.h"

#include <array>
#include <cstdio>
#include <memory>

namespace lantern {

namespace {

constexpr uint8_t kSilence = 128;
constexpr uint8_t kSwing = 48;  // loud enough to hear, far from clipping

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

std::string wavHeader(uint32_t sampleCount) {
    std::string header = "RIFF";
    putLittleEndian(header, 36 + sampleCount, 4);
    header += "WAVEfmt ";
    putLittleEndian(header, 16, 4);                 // format chunk size
    putLittleEndian(header, 1, 2);                  // PCM
    putLittleEndian(header, 1, 2);                  // mono
    putLittleEndian(header, kWavSampleRate_hz, 4);  // samples per second
    putLittleEndian(header, kWavSampleRate_hz, 4);  // bytes per second
    putLittleEndian(header, 1, 2);                  // bytes per sample frame
    putLittleEndian(header, 8, 2);                  // bits per sample
    header += "data";
    putLittleEndian(header, sampleCount, 4);
    return header;
}

}  // namespace

bool writeSpeakerWav(const std::filesystem::path& file, const std::vector<ToneChange>& changes,
                     uint64_t end_us, std::string& error) {
    // A WAV file counts its bytes in 32 bits; longer runs are cut there (about 54 hours).
    const uint64_t wanted = end_us * kWavSampleRate_hz / 1'000'000;
    const uint32_t sampleCount = uint32_t(std::min<uint64_t>(wanted, 0xFFFFFFFFu - 36));
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    const std::string header = wavHeader(sampleCount);
    bool written = std::fwrite(header.data(), 1, header.size(), out.get()) == header.size();

    std::array<uint8_t, 65536> buffer{};
    size_t filled = 0;
    size_t next = 0;            // the first change not yet in force
    uint16_t frequency_hz = 0;
    uint64_t phase = 0;         // in 1/(2^32) of a period
    for (uint64_t sample = 0; sample < sampleCount && written; ++sample) {
        const uint64_t at_us = sample * 1'000'000 / kWavSampleRate_hz;
        while (next < changes.size() && changes[next].at_us <= at_us) frequency_hz = changes[next++].frequency_hz;
        uint8_t value = kSilence;
        if (frequency_hz != 0) {
            phase = (phase + (uint64_t(frequency_hz) << 32) / kWavSampleRate_hz) & 0xFFFFFFFFu;
            value = (phase & 0x80000000u) ? kSilence + kSwing : kSilence - kSwing;
        }
        buffer[filled++] = value;
        if (filled == buffer.size()) {
            written = std::fwrite(buffer.data(), 1, filled, out.get()) == filled;
            filled = 0;
        }
    }
    written = written && std::fwrite(buffer.data(), 1, filled, out.get()) == filled;
    written = std::fclose(out.release()) == 0 && written;
    if (!written) error = "cannot write " + file.string();
    return written;
}

}  // namespace lantern
