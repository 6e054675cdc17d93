#include "frontends/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "frontends/sdl/speaker_audio.h"
#include "pc/pc_keys.h"

namespace lantern {
namespace {

constexpr int kPictureWidth = kScreenWidth;
constexpr int kPictureHeight = kScreenHeight;

PcKey pcKeyOf(const SDL_Keysym& key) {
    if (key.sym >= 'a' && key.sym <= 'z') return PcKey::Letter;
    const bool numLock = (key.mod & KMOD_NUM) != 0;
    switch (key.scancode) {
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return PcKey::Enter;
        case SDL_SCANCODE_ESCAPE: return PcKey::Escape;
        case SDL_SCANCODE_BACKSPACE: return PcKey::Backspace;
        case SDL_SCANCODE_TAB: return PcKey::Tab;
        case SDL_SCANCODE_HOME: return PcKey::Home;
        case SDL_SCANCODE_UP: return PcKey::Up;
        case SDL_SCANCODE_PAGEUP: return PcKey::PageUp;
        case SDL_SCANCODE_LEFT: return PcKey::Left;
        case SDL_SCANCODE_RIGHT: return PcKey::Right;
        case SDL_SCANCODE_END: return PcKey::End;
        case SDL_SCANCODE_DOWN: return PcKey::Down;
        case SDL_SCANCODE_PAGEDOWN: return PcKey::PageDown;
        case SDL_SCANCODE_INSERT: return PcKey::Insert;
        case SDL_SCANCODE_DELETE: return PcKey::Delete;
        case SDL_SCANCODE_PAUSE: return PcKey::Pause;
        // The keypad without Num Lock moves like the grey keys; with it, its digits come as text.
        case SDL_SCANCODE_KP_7: return numLock ? PcKey::Other : PcKey::Home;
        case SDL_SCANCODE_KP_8: return numLock ? PcKey::Other : PcKey::Up;
        case SDL_SCANCODE_KP_9: return numLock ? PcKey::Other : PcKey::PageUp;
        case SDL_SCANCODE_KP_4: return numLock ? PcKey::Other : PcKey::Left;
        case SDL_SCANCODE_KP_6: return numLock ? PcKey::Other : PcKey::Right;
        case SDL_SCANCODE_KP_1: return numLock ? PcKey::Other : PcKey::End;
        case SDL_SCANCODE_KP_2: return numLock ? PcKey::Other : PcKey::Down;
        case SDL_SCANCODE_KP_3: return numLock ? PcKey::Other : PcKey::PageDown;
        case SDL_SCANCODE_KP_0: return numLock ? PcKey::Other : PcKey::Insert;
        case SDL_SCANCODE_KP_PERIOD: return numLock ? PcKey::Other : PcKey::Delete;
        default: break;
    }
    if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F12) {
        return PcKey(int(PcKey::F1) + (key.scancode - SDL_SCANCODE_F1));
    }
    return PcKey::Other;
}

KeyModifiers modifiersOf(const SDL_Keysym& key) {
    // AltGr types characters on many layouts; it is not the PC's Alt.
    const bool altGr = (key.mod & KMOD_MODE) != 0;
    return {(key.mod & KMOD_SHIFT) != 0, (key.mod & KMOD_CTRL) != 0, !altGr && (key.mod & KMOD_ALT) != 0};
}

// Starts SDL's video on a real display. Left to itself SDL would fall back to an invisible
// offscreen screen when there is none, so unless SDL_VIDEODRIVER names a driver, only the
// drivers of a desktop or a console are tried.
bool startVideo(std::string& error) {
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (requested != nullptr && *requested != 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        error = SDL_GetError();
        return false;
    }
    std::vector<const char*> drivers;
    if (const char* x11 = SDL_getenv("DISPLAY"); x11 != nullptr && *x11 != 0) drivers.push_back("x11");
    if (const char* wayland = SDL_getenv("WAYLAND_DISPLAY"); wayland != nullptr && *wayland != 0) {
        drivers.push_back("wayland");
    }
    if (drivers.empty()) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    for (const char* driver : drivers) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        error = SDL_GetError();
    }
    return false;
}

}  // namespace

// How long a closing window waits for SDL's own wake-up event to arrive (see ~Impl).
constexpr uint32_t kWakeupGrace_ms = 50;

struct Window::Impl {
    ProgramClock::time_point origin = ProgramClock::now();
    uint64_t nowUs() const {
        return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(ProgramClock::now() - origin).count());
    }
    std::unique_ptr<SpeakerAudio> audio;  // none: silence
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<uint32_t> argb = std::vector<uint32_t>(size_t(kPictureWidth) * kPictureHeight);
    std::optional<Frame> shown;  // nothing shown yet
    WindowCapture* capture = nullptr;
    // The key press just handled gave its own codes: its text (Alt+letter on X11) is not typed.
    bool dropNextText = false;
    SDL_Rect target{0, 0, 0, 0};  // where the picture was last drawn, in the renderer's pixels
    bool grid = false;

    ~Impl() {
        if (texture != nullptr) SDL_DestroyTexture(texture);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        // SDL 2.26 wakes its own event wait on X11 by sending the window an event over a
        // second connection to the server. When that event is still on its way as the window
        // goes, the server refuses it (BadWindow) and Xlib ends the program with exit code 1,
        // after the reader quit cleanly. A moment's grace lets it land on a live window.
        if (window != nullptr) {
            SDL_Delay(kWakeupGrace_ms);
            SDL_PumpEvents();
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The picture at 4:3, as large as the window allows, centred on black.
    void draw() {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        SDL_Rect target{0, 0, width, height};
        if (width * 3 > height * 4) {
            target.w = height * 4 / 3;
            target.x = (width - target.w) / 2;
        } else {
            target.h = width * 3 / 4;
            target.y = (height - target.h) / 2;
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &target);
        this->target = target;
        if (grid) drawGrid();
        SDL_RenderPresent(renderer);
    }

    void drawGrid() {
        constexpr int kStep = 10;
        constexpr int kStrongStep = 50;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (int x = 0; x < kPictureWidth; x += kStep) {
            const Uint8 alpha = x % kStrongStep == 0 ? 160 : 60;
            SDL_SetRenderDrawColor(renderer, 0, 160, 255, alpha);
            const int at = target.x + x * target.w / kPictureWidth;
            SDL_RenderDrawLine(renderer, at, target.y, at, target.y + target.h - 1);
        }
        for (int y = 0; y < kPictureHeight; y += kStep) {
            const Uint8 alpha = y % kStrongStep == 0 ? 160 : 60;
            SDL_SetRenderDrawColor(renderer, 0, 160, 255, alpha);
            const int at = target.y + y * target.h / kPictureHeight;
            SDL_RenderDrawLine(renderer, target.x, at, target.x + target.w - 1, at);
        }
    }

    // The screen pixel under a place of the window (in the window's own units), or -1, -1.
    std::pair<int, int> screenPixelAt(int windowX, int windowY) const {
        int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        if (windowWidth <= 0 || windowHeight <= 0 || target.w <= 0 || target.h <= 0) return {-1, -1};
        const int64_t x = int64_t(windowX) * outputWidth / windowWidth - target.x;
        const int64_t y = int64_t(windowY) * outputHeight / windowHeight - target.y;
        if (x < 0 || y < 0 || x >= target.w || y >= target.h) return {-1, -1};
        return {int(x * kPictureWidth / target.w), int(y * kPictureHeight / target.h)};
    }

    void toggleFullScreen() {
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        draw();
    }

    void handleKeyDown(const SDL_Keysym& key, InputSink& sink) {
        dropNextText = false;
        const KeyModifiers modifiers = modifiersOf(key);
        const PcKey pcKey = pcKeyOf(key);
        if ((pcKey == PcKey::Enter && modifiers.alt) ||
            (pcKey == PcKey::F11 && !modifiers.alt && !modifiers.ctrl && !modifiers.shift)) {
            toggleFullScreen();
            return;
        }
        if (pcKey == PcKey::F5 && modifiers.ctrl) {
            if (capture != nullptr && shown) {
                if (modifiers.alt || modifiers.shift) capture->recordingToggled(*shown, nowUs());
                else capture->screenshotAsked(*shown);
            }
            return;
        }
        const char letter = pcKey == PcKey::Letter ? char(key.sym) : 0;
        dropNextText = pcKey == PcKey::Letter && !codesForKeyPress(pcKey, modifiers, letter).codes.empty();
        sink.input(HostInput::keyPress(pcKey, modifiers, letter));
    }

    void handle(const SDL_Event& event, InputSink& sink) {
        switch (event.type) {
            case SDL_QUIT:
                SDL_HideWindow(window);
                sink.input(HostInput::close());
                break;
            case SDL_KEYDOWN: handleKeyDown(event.key.keysym, sink); break;
            case SDL_TEXTINPUT:
                if (dropNextText) {
                    dropNextText = false;
                    break;
                }
                sink.input(HostInput::typed(event.text.text));
                break;
            case SDL_MOUSEMOTION: {
                const auto [x, y] = screenPixelAt(event.motion.x, event.motion.y);
                sink.input(HostInput::pointer(HostInput::Kind::PointerMove, x, y));
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    const auto [x, y] = screenPixelAt(event.button.x, event.button.y);
                    sink.input(HostInput::pointer(HostInput::Kind::PointerPress, x, y));
                }
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    draw();
                }
                break;
            default: break;
        }
    }

    // Handles every pending event; true when there was one.
    bool handlePending(InputSink& sink) {
        SDL_Event event;
        bool any = false;
        while (SDL_PollEvent(&event) != 0) {
            handle(event, sink);
            any = true;
        }
        return any;
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::open(std::string_view title, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour: crisp pixels
    // A 640x200 picture scaled with nearest neighbour, and only when it changed, needs no
    // GPU; the software renderer opens in well under a millisecond where bringing up
    // OpenGL costs 50 ms or more. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in
    // the environment still choose otherwise.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (!startVideo(error)) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    kDefaultWindowWidth, kDefaultWindowHeight,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl->window == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
    if (impl->renderer == nullptr) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (impl->renderer != nullptr) {
        impl->texture = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          kPictureWidth, kPictureHeight);
    }
    if (impl->texture == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_StartTextInput();
    Frame black;
    black.colour = 0;
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    window->present(black);
    return window;
}

void Window::present(const Frame& frame) {
    Impl& impl = *impl_;
    if (impl.shown == frame || frame.pixels.width() != kPictureWidth || frame.pixels.height() != kPictureHeight)
        return;
    frameToArgb(frame, impl.argb.data());
    SDL_UpdateTexture(impl.texture, nullptr, impl.argb.data(), kPictureWidth * int(sizeof(uint32_t)));
    impl.shown = frame;
    impl.draw();
    if (impl.capture != nullptr) impl.capture->pictureShown(frame, impl.nowUs());
}

void Window::startSound() {
    std::string ignored;  // no sound card is no reason not to show the book
    impl_->audio = SpeakerAudio::open(impl_->origin, ignored);
}

uint64_t Window::now_us() { return impl_->nowUs(); }

void Window::waitForInput(uint64_t deadline_us, InputSink& sink) {
    Impl& impl = *impl_;
    if (impl.handlePending(sink)) return;
    const uint64_t now = now_us();
    if (deadline_us <= now) return;
    const uint64_t left_us = deadline_us - now;
    // SDL waits in whole milliseconds and may wake a little late: the last two are slept.
    if (left_us >= 2'000) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, int(left_us / 1000) - 1) != 0) impl.handle(event, sink);
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(left_us));
    }
    impl.handlePending(sink);
}

void Window::tone(uint64_t at_us, uint16_t frequency_hz) {
    if (impl_->audio != nullptr) impl_->audio->add(at_us, frequency_hz);
}

void Window::setCapture(WindowCapture* capture) { impl_->capture = capture; }

void Window::setTitle(std::string_view title) { SDL_SetWindowTitle(impl_->window, std::string(title).c_str()); }

void Window::setClipboardText(std::string_view text) { SDL_SetClipboardText(std::string(text).c_str()); }

void Window::showGrid(bool shown) {
    if (impl_->grid == shown) return;
    impl_->grid = shown;
    impl_->draw();
}

}  // namespace lantern
