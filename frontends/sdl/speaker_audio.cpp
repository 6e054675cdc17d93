/*
 * Plays the speaker on the default SDL audio device. open() starts the audio subsystem and a mono
 * 16-bit device whose callback renders from a ToneTimeline, and add() feeds that timeline with
 * frequency changes. fill() decides which span of the program clock each requested buffer covers,
 * keeping the sound two device buffers behind the clock.
 */
#include "frontends/sdl/speaker_audio.h"

#include <SDL.h>

#include <cmath>

#include "pc/tone_timeline.h"

namespace lantern {
namespace {

constexpr int kSampleRate_hz = 44100;
constexpr uint16_t kBufferSamples = 1024;
constexpr int16_t kAmplitude = 6000;

}  // namespace

struct SpeakerAudio::Impl {
    ProgramClock::time_point origin;
    ToneTimeline timeline{kSampleRate_hz, kAmplitude};
    SDL_AudioDeviceID device = 0;
    double buffer_us = 0;
    double position_us = -1;  // the clock time of the next sample to render; < 0 before the first

    ~Impl() {
        if (device != 0) SDL_CloseAudioDevice(device);
        // Balances the InitSubSystem in open(), including when open() fails after the Impl has
        // been made.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    double latency_us() const { return 2 * buffer_us; }

    // The device asks for the next buffer: it covers the clock span one latency ago. When the
    // device has drifted from the clock by more than two buffers, it joins the clock again.
    void fill(int16_t* samples, size_t count) {
        const double now_us = double(std::chrono::duration_cast<std::chrono::microseconds>(
                                         ProgramClock::now() - origin).count());
        // Before one latency has passed since origin, rendering starts at time 0.
        const double wanted_us = std::max(0.0, now_us - latency_us());
        // Buffers normally follow on from each other without gaps. On the first call, or when
        // drift passes two buffers, it jumps to the wanted time; one buffer of 1024 samples is
        // 1024 * 1e6 / 44100 ≈ 23220 µs, so the threshold is about 46440 µs.
        if (position_us < 0 || std::fabs(position_us - wanted_us) > 2 * buffer_us) position_us = wanted_us;
        timeline.render(samples, count, uint64_t(position_us));
        position_us += double(count) * 1e6 / kSampleRate_hz;
    }

    static void callback(void* self, Uint8* stream, int bytes) {
        // The device wants 16-bit mono samples at two bytes each, so 2048 bytes are 1024 samples.
        static_cast<Impl*>(self)->fill(reinterpret_cast<int16_t*>(stream), size_t(bytes) / sizeof(int16_t));
    }
};

SpeakerAudio::SpeakerAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SpeakerAudio::~SpeakerAudio() = default;

std::unique_ptr<SpeakerAudio> SpeakerAudio::open(ProgramClock::time_point origin, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->origin = origin;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate_hz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &Impl::callback;
    // The callback reaches Impl through this raw pointer. Moving the unique_ptr into SpeakerAudio
    // leaves the Impl where it is, and ~Impl closes the device before its members go.
    wanted.userdata = impl.get();
    SDL_AudioSpec obtained{};
    impl->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (impl->device == 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The latency follows the buffer length the device granted, which can differ from the length
    // asked for.
    impl->buffer_us = double(obtained.samples) * 1e6 / kSampleRate_hz;
    SDL_PauseAudioDevice(impl->device, 0);
    return std::unique_ptr<SpeakerAudio>(new SpeakerAudio(std::move(impl)));
}

void SpeakerAudio::add(uint64_t at_us, uint16_t frequency_hz) { impl_->timeline.add(at_us, frequency_hz); }

uint64_t SpeakerAudio::latency_us() const { return uint64_t(impl_->latency_us()); }

}  // namespace lantern
