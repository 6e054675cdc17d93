#pragma once
// The printer LPT1. printLine hands one line, with its CR LF, to the device at once and
// returns 0 or the PC run-time error number of the refusal (150 + device code: 152 not
// ready, 159 out of paper, 160 write fault, 162 general failure). endForm says that a
// printed form is complete, so a device that prints by the job (a command such as lp)
// can hand it on; it answers as printLine does.

#include <string_view>

namespace lantern {

namespace printer_error {
inline constexpr int kNotReady = 152;
inline constexpr int kOutOfPaper = 159;
inline constexpr int kWriteFault = 160;
inline constexpr int kGeneralFailure = 162;
}  // namespace printer_error

class Printer {
public:
    virtual ~Printer() = default;
    virtual int printLine(std::string_view text) = 0;
    virtual int endForm() { return 0; }
};

}  // namespace lantern
