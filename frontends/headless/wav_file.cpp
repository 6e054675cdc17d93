#include "frontends/headless/wav_file.h"

#include <algorithm>
#include <sys/stat.h>

namespace lantern {

namespace {

constexpr uint8_t kSilence = 128;
constexpr uint8_t kSwing = 48;  // loud enough to hear, far from clipping
constexpr size_t kBufferSize = 65536;
// A WAV file counts its bytes in 32 bits; longer runs are cut there (about 54 hours).
constexpr uint64_t kMostSamples = 0xFFFFFFFFu - 36;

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

uint64_t sampleTime_us(uint64_t sample) { return sample * 1'000'000 / kWavSampleRate_hz; }

}  // namespace

WavStream::~WavStream() {
    if (out_ != nullptr) std::fclose(out_);
}

bool WavStream::open(const std::filesystem::path& file, std::string& error) {
    path_ = file;
    out_ = std::fopen(file.c_str(), "wbe");
    if (out_ == nullptr) {
        error = "cannot write " + file.string();
        return false;
    }
    // The count is put in at the end; a pipe, which cannot go back, gets the largest.
    const std::string header = wavHeader(uint32_t(kMostSamples));
    written_ = std::fwrite(header.data(), 1, header.size(), out_) == header.size();
    buffer_.reserve(kBufferSize);
    return true;
}

void WavStream::toneChanged(const ToneChange& change) {
    pending_.push_back(change);
    // Samples wholly before the change can be written; the few around it wait for the next.
    writeSamplesBefore(std::min(change.at_us * kWavSampleRate_hz / 1'000'000, kMostSamples));
}

void WavStream::writeSamplesBefore(uint64_t sampleEnd) {
    for (; nextSample_ < sampleEnd && written_; ++nextSample_) {
        const uint64_t at_us = sampleTime_us(nextSample_);
        while (!pending_.empty() && pending_.front().at_us <= at_us) {
            frequency_hz_ = pending_.front().frequency_hz;
            pending_.pop_front();
        }
        uint8_t value = kSilence;
        if (frequency_hz_ != 0) {
            phase_ = (phase_ + (uint64_t(frequency_hz_) << 32) / kWavSampleRate_hz) & 0xFFFFFFFFu;
            value = (phase_ & 0x80000000u) ? kSilence + kSwing : kSilence - kSwing;
        }
        buffer_.push_back(value);
        if (buffer_.size() == kBufferSize) flush();
    }
}

void WavStream::flush() {
    written_ = written_ && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) == buffer_.size();
    buffer_.clear();
}

bool WavStream::finish(uint64_t end_us, std::string& error) {
    if (out_ == nullptr) return false;
    const uint64_t sampleCount = std::min<uint64_t>(end_us * kWavSampleRate_hz / 1'000'000, kMostSamples);
    writeSamplesBefore(sampleCount);
    flush();
    struct stat status {};
    if (written_ && ::fstat(fileno(out_), &status) == 0 && S_ISREG(status.st_mode)) {
        const std::string header = wavHeader(uint32_t(sampleCount));
        written_ = std::fseek(out_, 0, SEEK_SET) == 0 &&
                   std::fwrite(header.data(), 1, header.size(), out_) == header.size();
    }
    written_ = std::fclose(out_) == 0 && written_;
    out_ = nullptr;
    if (!written_) error = "cannot write " + path_.string();
    return written_;
}

bool writeSpeakerWav(const std::filesystem::path& file, const std::vector<ToneChange>& changes,
                     uint64_t end_us, std::string& error) {
    WavStream wav;
    if (!wav.open(file, error)) return false;
    for (const ToneChange& change : changes) wav.toneChanged(change);
    return wav.finish(end_us, error);
}

}  // namespace lantern
