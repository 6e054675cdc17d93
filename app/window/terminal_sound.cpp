// `lantern --terminal --sound=card`: the terminal viewer, run by the window program only
// because it is the one that may load the sound library.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "app/window/window_commands.h"
#include "frontends/sdl/speaker_audio.h"

namespace lantern {

namespace {

// Runs open with standard error sent nowhere when it is the terminal: the sound library and
// the sound system below it report a missing card on stderr, over the picture.
template <typename Open>
auto withoutMessagesOnTheTerminal(Open open) {
    const int saved = ::isatty(STDERR_FILENO) != 0 ? ::dup(STDERR_FILENO) : -1;
    const int nowhere = saved >= 0 ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
    if (nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
    auto opened = open();
    if (nowhere >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(nowhere);
    }
    if (saved >= 0) ::close(saved);
    return opened;
}

}  // namespace

int runTerminalWithSoundCard(const WindowRequest& request) {
    TerminalRequest terminal{request.folders, request.layout, request.printerTarget, request.terminal};
    auto audio = std::make_shared<std::unique_ptr<SpeakerAudio>>();
    auto tried = std::make_shared<bool>(false);
    terminal.options.soundCard = [audio, tried](uint64_t at_us, uint16_t frequency_hz) {
        if (!*tried) {  // opened at the first tone, on the host's clock from then on
            *tried = true;
            std::string ignored;  // no sound card: silence, as in the window
            *audio = withoutMessagesOnTheTerminal(
                [&] { return SpeakerAudio::open(ProgramClock::now() - std::chrono::microseconds(at_us), ignored); });
        }
        if (*audio != nullptr) (*audio)->add(at_us, frequency_hz);
    };
    return runTerminalViewer(terminal);
}

}  // namespace lantern
