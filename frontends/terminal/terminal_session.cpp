#include "frontends/terminal/terminal_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <poll.h>
#include <array>
#include <cerrno>
#include <cstring>

namespace lantern {

namespace {

constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
constexpr std::string_view kLeave = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
constexpr std::string_view kKittyKeyboardPush = "\x1b[>1u";
constexpr std::string_view kKittyKeyboardPop = "\x1b[<u";

constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What a signal handler needs to give the terminal back or take it again. A handler gets
// no argument, so this one record is reachable from it; only the open session writes it,
// with the signals that read it blocked.
struct HeldTerminal {
    int inputFd = -1;
    int outputFd = -1;
    termios found{};
    termios raw{};
    bool kittyKeyboard = false;
    volatile sig_atomic_t held = 0;
    volatile sig_atomic_t resized = 0;
    volatile sig_atomic_t continued = 0;
    int noticeRead = -1;
    int noticeWrite = -1;
};
HeldTerminal gHeld;  // NOLINT: the one record signal handlers reach (see above)

// Async-signal-safe: write() and tcsetattr() only.
void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(size_t(written));
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN) {
            pollfd out{fd, POLLOUT, 0};
            ::poll(&out, 1, 100);
        } else {
            return;  // the terminal is gone (SIGHUP): nothing more to give back
        }
    }
}

void giveBack() {
    if (gHeld.held == 0) return;
    gHeld.held = 0;
    if (gHeld.kittyKeyboard) writeAll(gHeld.outputFd, kKittyKeyboardPop);
    writeAll(gHeld.outputFd, kLeave);
    ::tcsetattr(gHeld.inputFd, TCSAFLUSH, &gHeld.found);
}

void take() {
    if (gHeld.held != 0) return;
    ::tcsetattr(gHeld.inputFd, TCSAFLUSH, &gHeld.raw);
    writeAll(gHeld.outputFd, kEnter);
    if (gHeld.kittyKeyboard) writeAll(gHeld.outputFd, kKittyKeyboardPush);
    gHeld.held = 1;
}

void notice() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(gHeld.noticeWrite, &byte, 1);
}

// Ending and crash signals: the terminal back, then the signal's own action, so the
// program ends as that signal ends it.
void onEndingSignal(int signal) {
    const int saved = errno;
    giveBack();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    errno = saved;
}

void onStop(int) {
    const int saved = errno;
    giveBack();
    ::kill(::getpid(), SIGSTOP);
    take();  // SIGCONT's handler may have taken it already
    gHeld.continued = 1;
    notice();
    errno = saved;
}

void onContinue(int) {
    const int saved = errno;
    take();
    gHeld.continued = 1;
    notice();
    errno = saved;
}

void onResize(int) {
    const int saved = errno;
    gHeld.resized = 1;
    notice();
    errno = saved;
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

// Runs what changes the record with the signals that read it held back.
template <typename Change>
void withSignalsBlocked(Change change) {
    sigset_t all, before;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &before);
    change();
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

std::unique_ptr<TerminalSession> TerminalSession::open(int inputFd, int outputFd, std::string& error) {
    termios found{};
    if (::isatty(inputFd) == 0 || ::isatty(outputFd) == 0 || ::tcgetattr(inputFd, &found) != 0) {
        error = "standard input and output are not a terminal";
        return nullptr;
    }
    if (gHeld.inputFd >= 0) {
        error = "the terminal is held already";
        return nullptr;
    }
    int notices[2];
    if (::pipe2(notices, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    termios raw = found;
    ::cfmakeraw(&raw);
    raw.c_cc[VMIN] = 0;  // reads never block: the program polls
    raw.c_cc[VTIME] = 0;
    withSignalsBlocked([&] {
        gHeld = HeldTerminal{};
        gHeld.inputFd = inputFd;
        gHeld.outputFd = outputFd;
        gHeld.found = found;
        gHeld.raw = raw;
        gHeld.noticeRead = notices[0];
        gHeld.noticeWrite = notices[1];
        for (int signal : kEndingSignals) handle(signal, onEndingSignal);
        for (int signal : kCrashSignals) handle(signal, onEndingSignal);
        handle(SIGTSTP, onStop);
        handle(SIGTTIN, onStop);
        handle(SIGTTOU, SIG_IGN);  // writing the modes back from the background is no reason to stop
        handle(SIGCONT, onContinue);
        handle(SIGWINCH, onResize);
        take();
    });
    return std::unique_ptr<TerminalSession>(new TerminalSession());
}

TerminalSession::~TerminalSession() {
    withSignalsBlocked([] {
        giveBack();
        for (int signal : kEndingSignals) ::signal(signal, SIG_DFL);
        for (int signal : kCrashSignals) ::signal(signal, SIG_DFL);
        for (int signal : {SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT, SIGWINCH}) ::signal(signal, SIG_DFL);
        ::close(gHeld.noticeRead);
        ::close(gHeld.noticeWrite);
        gHeld = HeldTerminal{};
    });
}

int TerminalSession::inputFd() const { return gHeld.inputFd; }
int TerminalSession::noticeFd() const { return gHeld.noticeRead; }

TerminalNotices TerminalSession::takeNotices() {
    char drained[64];
    while (::read(gHeld.noticeRead, drained, sizeof drained) > 0) {
    }
    TerminalNotices notices;
    withSignalsBlocked([&] {
        notices.resized = gHeld.resized != 0;
        notices.continued = gHeld.continued != 0;
        gHeld.resized = 0;
        gHeld.continued = 0;
    });
    return notices;
}

TerminalSize TerminalSession::size() const {
    winsize window{};
    TerminalSize size;
    if (::ioctl(gHeld.outputFd, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 && window.ws_row > 0) {
        size.columns = window.ws_col;
        size.rows = window.ws_row;
        size.widthPixels = window.ws_xpixel;
        size.heightPixels = window.ws_ypixel;
    }
    return size;
}

void TerminalSession::write(std::string_view bytes) { writeAll(gHeld.outputFd, bytes); }

void TerminalSession::useKittyKeyboard() {
    withSignalsBlocked([] {
        if (gHeld.kittyKeyboard) return;
        gHeld.kittyKeyboard = true;
        writeAll(gHeld.outputFd, kKittyKeyboardPush);
    });
}

void TerminalSession::suspend() {
    withSignalsBlocked([] { giveBack(); });
    ::kill(::getpid(), SIGSTOP);
    withSignalsBlocked([] {
        take();
        gHeld.continued = 1;
    });
    notice();
}

}  // namespace lantern
