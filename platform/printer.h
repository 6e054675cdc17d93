#pragma once
// The printer LPT1. printLine hands one line, with its CR LF, to the device at once and
// returns 0 or the PC run-time error number of the refusal (150 + device code: 152 not
// ready, 159 out of paper, 160 write fault, 162 general failure).

#include <string_view>

namespace lantern {

class Printer {
public:
    virtual ~Printer() = default;
    virtual int printLine(std::string_view text) = 0;
};

}  // namespace lantern
