// `lantern --terminal --sound=card`: the terminal viewer, run by the window program only
// because it is the one that may load the sound library.

#include <chrono>

#include "app/window/window_commands.h"
#include "frontends/sdl/speaker_audio.h"

namespace lantern {

int runTerminalWithSoundCard(const WindowRequest& request) {
    TerminalRequest terminal{request.folders, request.layout, request.printerTarget, request.terminal};
    auto audio = std::make_shared<std::unique_ptr<SpeakerAudio>>();
    auto tried = std::make_shared<bool>(false);
    terminal.options.soundCard = [audio, tried](uint64_t at_us, uint16_t frequency_hz) {
        if (!*tried) {  // opened at the first tone, on the host's clock from then on
            *tried = true;
            std::string ignored;  // no sound card: silence, as in the window
            *audio = SpeakerAudio::open(ProgramClock::now() - std::chrono::microseconds(at_us), ignored);
        }
        if (*audio != nullptr) (*audio)->add(at_us, frequency_hz);
    };
    return runTerminalViewer(terminal);
}

}  // namespace lantern
