/*
 * Ties a window to a RealTimePc that uses it as its host. open() makes the window, the Impl builds
 * the PC on it and starts its sound, and platform(), window() and show() hand out the pieces.
 */
#include "frontends/sdl/window_platform.h"

#include "pc/real_time_pc.h"

namespace lantern {

struct WindowPlatform::Impl {
    Impl(std::unique_ptr<Window> openedWindow, Files& files, Printer& printer)
        : window(std::move(openedWindow)), pc(*window, files, printer) {
        window->startSound();
    }

    // Declared before pc, so the window exists when pc is built on *window and is destroyed after
    // it; swapping these two members would break both.
    std::unique_ptr<Window> window;
    RealTimePc pc;
};

WindowPlatform::WindowPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WindowPlatform::~WindowPlatform() = default;

std::unique_ptr<WindowPlatform> WindowPlatform::open(Files& files, Printer& printer, std::string& error) {
    auto window = Window::open("Lantern", error);
    // Window::open has already set error.
    if (window == nullptr) return nullptr;
    return std::unique_ptr<WindowPlatform>(new WindowPlatform(std::make_unique<Impl>(std::move(window), files, printer)));
}

Platform& WindowPlatform::platform() { return impl_->pc.platform(); }
Window& WindowPlatform::window() { return *impl_->window; }
void WindowPlatform::show() { impl_->pc.present(); }

}  // namespace lantern
