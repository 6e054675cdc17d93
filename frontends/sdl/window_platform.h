#pragma once
// Everything the viewer needs, in a window: the PC in real time (pc/real_time_pc.h) with
// the window as its host, and the book's files and printer as given. No SDL in this header.

#include <memory>
#include <string>

#include "frontends/sdl/window.h"
#include "platform/platform.h"

namespace lantern {

class WindowPlatform {
public:
    // Opens the window (and the sound card, when there is one) for a book whose files and
    // printer outlive it; nullptr with the reason in error when no window can be opened.
    static std::unique_ptr<WindowPlatform> open(Files& files, Printer& printer, std::string& error);
    ~WindowPlatform();

    Platform& platform();
    Window& window();
    // Presents the screen as the program left it (e.g. before measuring what is shown).
    void show();

private:
    struct Impl;
    explicit WindowPlatform(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace lantern
