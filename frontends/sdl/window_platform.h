#pragma once
// Everything the viewer needs, in a window: the graphics screen presented in it, its
// keyboard as the console, the sound card as the speaker, and the files and printer of a
// folder. No SDL in this header.

#include <filesystem>
#include <memory>
#include <string>

#include "frontends/sdl/window.h"
#include "platform/platform.h"

namespace lantern {

class WindowPlatform {
public:
    // Opens the window (and the sound card, when there is one) for the book in folder,
    // printing to printer (nullptr: LPT1 in folder); nullptr with the reason in error when
    // no window can be opened.
    static std::unique_ptr<WindowPlatform> open(const std::filesystem::path& folder, std::unique_ptr<Printer> printer,
                                                std::string& error);
    ~WindowPlatform();

    Platform& platform();
    Window& window();
    // Presents the screen as the program left it (e.g. before measuring what is shown).
    void show();

private:
    struct Parts;
    explicit WindowPlatform(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

}  // namespace lantern
