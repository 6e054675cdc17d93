// `lantern preview SCRIPT`: a window showing one page script, drawn again each time the
// file is saved, with the findings of `lantern check` on stderr each time. Left and Right
// open the neighbouring page numbers, Esc or closing the window ends it. It measures: the
// title shows the screen coordinates under the mouse, a click copies "x, y" and prints the
// line that last drew that pixel, and G shows a grid over the picture.

#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "app/window/window_commands.h"
#include "authoring/pixel_origins.h"
#include "authoring/preview.h"
#include "frontends/sdl/window.h"
#include "platform/console.h"

namespace lantern {

namespace {

namespace fs = std::filesystem;

constexpr int kWhite = 15;

constexpr uint64_t kPollInterval_ms = 200;  // a save shows within a fifth of a second

// The reader's keys as the program would read them; a Ctrl-Break or a close ends the preview.
struct PreviewKeys : InputSink {
    std::deque<uint8_t> codes;
    bool ended = false;
    std::optional<HostInput> moved;  // the pointer's last place, until taken
    std::deque<HostInput> presses;

    void input(const HostInput& input) override {
        if (input.kind == HostInput::Kind::PointerMove) {
            moved = input;
            return;
        }
        if (input.kind == HostInput::Kind::PointerPress) {
            presses.push_back(input);
            return;
        }
        const KeyPressCodes press = codesForInput(input);
        ended = ended || press.ctrlBreak;
        codes.insert(codes.end(), press.codes.begin(), press.codes.end());
    }
    std::optional<uint8_t> take() {
        if (codes.empty()) return std::nullopt;
        const uint8_t code = codes.front();
        codes.pop_front();
        return code;
    }
};

struct PreviewSession {
    Window& window;
    fs::path folder;
    std::string name;
    std::string bytes;                    // the script as last drawn
    std::optional<PixelOrigins> origins;  // worked out at the first click on it
    bool grid = false;

    std::string label() const { return (folder == "." ? fs::path(name) : folder / name).string(); }

    // Draws the script and tells its findings; a script that cannot be drawn (perhaps
    // between an editor's delete and rename) leaves the last picture up.
    void show() {
        const auto read = readScriptFile(folder / name);
        if (read.index() == 1) {
            std::fprintf(stderr, "lantern preview: cannot read %s: %s\n", label().c_str(), std::get<1>(read).c_str());
            return;
        }
        bytes = std::get<0>(read);
        origins.reset();
        const PreviewPicture picture = drawPreview(folder, name, bytes, label());
        const std::time_t now = std::time(nullptr);
        char clock[16];
        std::strftime(clock, sizeof clock, "%H:%M:%S", std::localtime(&now));
        std::fprintf(stderr, "--- %s at %s: %zu finding%s\n", label().c_str(), clock, picture.findings.size(),
                     picture.findings.size() == 1 ? "" : "s");
        for (const Finding& finding : picture.findings) std::fprintf(stderr, "%s\n", formatFinding(finding).c_str());
        if (!picture.failure.empty()) {
            std::fprintf(stderr, "%s\n", picture.failure.c_str());
            return;
        }
        window.setTitle("lantern preview: " + label());
        window.present(Frame{picture.screen, kWhite});
    }

    void pointAt(int x, int y) {
        const std::string where = x < 0 ? "" : "  (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        window.setTitle("lantern preview: " + label() + where);
    }

    // A click: its coordinates to the clipboard, and the line that drew the pixel.
    void click(int x, int y) {
        if (x < 0) return;
        const std::string coordinates = std::to_string(x) + ", " + std::to_string(y);
        window.setClipboardText(coordinates);
        if (!origins) origins = PixelOrigins::of(folder, name, bytes);
        const std::optional<DrawnBy> drawnBy = origins->at(x, y);
        std::printf("%s: %s\n", coordinates.c_str(),
                    drawnBy ? describeDrawnBy(label(), *drawnBy).c_str() : "drawn by no command of the script");
        std::fflush(stdout);
    }

    // Left and Right: the page before or after, when it is a numbered page that exists.
    bool turn(int step) {
        const std::optional<std::string> next = neighbourPage(name, step);
        if (!next) return false;
        if (!fs::is_regular_file(folder / *next)) {
            std::fprintf(stderr, "lantern preview: no page script \"%s\"\n", next->c_str());
            return false;
        }
        name = *next;
        return true;
    }
};

}  // namespace

int runPreviewWindow(const fs::path& script) {
    std::string error;
    std::unique_ptr<Window> window = Window::open("lantern preview", error);
    if (window == nullptr) {
        std::fprintf(stderr, "lantern preview: no display to open a window on (%s); without one, use "
                             "`lantern render` and `lantern check`\n", error.c_str());
        return 1;
    }
    PreviewSession session{*window,
                           script.parent_path().empty() ? fs::path(".") : script.parent_path(),
                           script.filename().string(),
                           {},
                           {},
                           false};
    FileWatch watch(session.folder / session.name);
    session.show();
    PreviewKeys keys;
    for (;;) {
        window->waitForInput(window->now_us() + kPollInterval_ms * 1000, keys);
        if (keys.ended) return 0;
        if (keys.moved) {
            session.pointAt(keys.moved->x, keys.moved->y);
            keys.moved.reset();
        }
        for (; !keys.presses.empty(); keys.presses.pop_front())
            session.click(keys.presses.front().x, keys.presses.front().y);
        while (std::optional<uint8_t> code = keys.take()) {
            if (*code == kKeyEsc) return 0;
            if (*code == 'g' || *code == 'G') {
                session.grid = !session.grid;
                window->showGrid(session.grid);
                continue;
            }
            if (*code != 0) continue;
            const std::optional<uint8_t> scan = keys.take();
            const int step = scan == uint8_t(ScanCode::Left) ? -1 : scan == uint8_t(ScanCode::Right) ? 1 : 0;
            if (step != 0 && session.turn(step)) {
                watch = FileWatch(session.folder / session.name);
                session.show();
            }
        }
        if (watch.changed()) session.show();
    }
}

}  // namespace lantern
