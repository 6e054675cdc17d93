#include "frontends/sdl/window_platform.h"

#include "frontends/sdl/speaker_audio.h"
#include "frontends/sdl/window_console.h"
#include "frontends/sdl/window_screen.h"
#include "frontends/sdl/window_speaker.h"
#include "pc/random.h"

namespace lantern {

struct WindowPlatform::Impl {
    Impl(std::unique_ptr<Window> openedWindow, Files& files, Printer& printer, ProgramClock::time_point start)
        : origin(start),
          window(std::move(openedWindow)),
          audio(openAudio(origin)),
          screen(*window, graphics, console),
          console(*window, screen),
          speaker(*window, screen, audio.get(), origin),
          platform{graphics, console, speaker, printer, files, random} {}

    // No sound card is no reason not to show the book: the speaker is then silent.
    static std::unique_ptr<SpeakerAudio> openAudio(ProgramClock::time_point origin) {
        std::string ignored;
        return SpeakerAudio::open(origin, ignored);
    }

    ProgramClock::time_point origin;
    std::unique_ptr<Window> window;
    std::unique_ptr<SpeakerAudio> audio;
    Graphics graphics;
    WindowScreen screen;
    WindowConsole console;
    WindowSpeaker speaker;
    RandomSource random;
    Platform platform;
};

WindowPlatform::WindowPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WindowPlatform::~WindowPlatform() = default;

std::unique_ptr<WindowPlatform> WindowPlatform::open(Files& files, Printer& printer, std::string& error) {
    const auto start = ProgramClock::now();
    auto window = Window::open("Lantern", error);
    if (window == nullptr) return nullptr;
    return std::unique_ptr<WindowPlatform>(new WindowPlatform(std::make_unique<Impl>(std::move(window), files, printer, start)));
}

Platform& WindowPlatform::platform() { return impl_->platform; }
Window& WindowPlatform::window() { return *impl_->window; }
void WindowPlatform::show() { impl_->screen.show(false); }

}  // namespace lantern
