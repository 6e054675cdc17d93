#pragma once
// The terminal while the program holds it: raw mode (every key reaches the program, nothing
// is echoed), the alternate screen, the cursor hidden, lines not wrapped, and the kitty
// keyboard protocol when the terminal offers it. All of it is given back as it was found on
// every way out: the end of the session, a signal that ends the program (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT), a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT), and for the time
// the program is stopped (Ctrl+Z, SIGTSTP) until it goes on (SIGCONT), after which it is
// taken again and the screen is to be drawn anew. SIGWINCH is noted for a new layout.

#include <memory>
#include <string>
#include <string_view>

namespace lantern {

struct TerminalSize {
    int columns = 80;
    int rows = 24;
    int widthPixels = 0;  // 0: the terminal does not say
    int heightPixels = 0;
};

// What the signals asked since the last time.
struct TerminalNotices {
    bool resized = false;    // SIGWINCH
    bool continued = false;  // back after a stop: everything must be drawn again
};

class TerminalSession {
public:
    // Takes the terminal on inputFd and outputFd (both the same terminal); nullptr with the
    // reason when they are no terminal. Only one session at a time.
    static std::unique_ptr<TerminalSession> open(int inputFd, int outputFd, std::string& error);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    int inputFd() const;
    // Readable when a signal left a notice; poll it with the input.
    int noticeFd() const;
    TerminalNotices takeNotices();

    TerminalSize size() const;
    // Writes everything, waiting while the terminal is slow to take it.
    void write(std::string_view bytes);
    // Pushes the kitty keyboard protocol (popped again wherever the terminal is restored).
    void useKittyKeyboard();
    // Ctrl+Z: gives the terminal back, stops the program, and takes the terminal again
    // once it goes on.
    void suspend();

private:
    TerminalSession() = default;
};

}  // namespace lantern
