// The web edition's entry: the viewer on the book the page fetched, its end reported to
// the page (the page, not the program, decides what follows).

#include <exception>

#include "frontends/web/web_console.h"
#include "frontends/web/web_files.h"
#include "frontends/web/web_host.h"
#include "frontends/web/web_keyboard.h"
#include "frontends/web/web_screen.h"
#include "frontends/web/web_speaker.h"
#include "pc/random.h"
#include "platform/halt.h"
#include "platform/platform.h"
#include "viewer/viewer.h"

int main() {
    using namespace lantern;
    Graphics graphics;
    WebKeyboard keyboard;
    WebFiles files;
    WebPrinter printer;
    RandomSource random;
    // The screen reads the console's text screen only when it presents it.
    struct Parts {
        Parts(Graphics& graphics, WebKeyboard& keyboard)
            : screen(graphics, console), console(keyboard, screen), speaker(keyboard, screen) {}
        WebScreen screen;
        WebConsole console;
        WebSpeaker speaker;
    };
    Parts parts(graphics, keyboard);
    Platform platform{graphics, parts.console, parts.speaker, printer, files, random};
    try {
        startViewer(platform);
    } catch (const Halt& halt) {
        parts.screen.show(false);
        lantern_host_end(halt.exitCode, halt.consoleText.c_str());
    } catch (const std::exception& error) {
        lantern_host_end(70, error.what());
    }
    return 0;
}
