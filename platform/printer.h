#pragma once
// The printer LPT1. printLine hands one line, with its CR LF, to the device at once and
// returns 0 or the PC run-time error number of the refusal (150 + device code: 152 not
// ready, 159 out of paper, 160 write fault, 162 general failure). endForm says that a
// printed form is complete, so a device that prints by the job (a command such as lp)
// can hand it on; it answers as printLine does.

#include <cstdint>
#include <string_view>

namespace lantern {

namespace printer_error {
inline constexpr int kNotReady = 152;
inline constexpr int kOutOfPaper = 159;
inline constexpr int kWriteFault = 160;
inline constexpr int kGeneralFailure = 162;
}  // namespace printer_error

// What a printer does while its device keeps the program waiting (a print command that
// has not read its input yet, or has not ended): the real-time PC shows the screen and
// takes the reader's input meanwhile, and on a Ctrl-Break or a closed window ends the
// program there by throwing its Halt through the printer, which stays fit to be destroyed.
class PrinterWait {
public:
    virtual ~PrinterWait() = default;
    // Lets at most wait_ms pass.
    virtual void meanwhile(uint32_t wait_ms) = 0;
};

class Printer {
public:
    virtual ~Printer() = default;
    virtual int printLine(std::string_view text) = 0;
    virtual int endForm() { return 0; }
    // From now on a busy device is waited for through wait instead of blocking the program;
    // nullptr: blocking again (headless play, whose clock is virtual, needs nothing else).
    virtual void waitThrough(PrinterWait* /*wait*/) {}
};

}  // namespace lantern
