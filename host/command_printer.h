#pragma once
// The printer as a command (such as lp): started at a form's first printed line with the
// form's lines on its standard input, which is closed at the end of the form; then the
// command is awaited. A command of plain words is started directly, so one that does not
// exist is "not ready" (152) at once; one with shell syntax (redirections, pipes, quotes)
// runs under /bin/sh. A command that goes away is a write fault (160), as is one that
// ends with a failure; one that could not be run (exit 126 or 127) is "not ready".
//
// The command runs in a process group of its own and inherits no descriptor but its
// standard input, output and error. A command that does not read, or does not end, never
// freezes a window: its input is written without blocking and both the writes and the
// wait for its end go through the printer's PrinterWait when there is one. A command still
// running when the printer goes (the program ended in the middle of a form) is ended with
// its process group: SIGTERM, then SIGKILL when it is still there a second later.

#include <string>
#include <sys/types.h>

#include "host/host_file_calls.h"
#include "platform/printer.h"

namespace lantern {

class CommandPrinter : public Printer {
public:
    explicit CommandPrinter(std::string command, const HostFileCalls& calls = HostFileCalls::host());
    ~CommandPrinter() override;
    CommandPrinter(const CommandPrinter&) = delete;
    CommandPrinter& operator=(const CommandPrinter&) = delete;

    int printLine(std::string_view text) override;
    int endForm() override;
    void waitThrough(PrinterWait* wait) override { wait_ = wait; }

private:
    int start();
    int finish();  // closes the command's input and waits for it: 0 or an error number
    void endCommand();

    std::string command_;
    HostFileCalls calls_;
    PrinterWait* wait_ = nullptr;
    pid_t child_ = -1;
    int input_ = -1;
};

}  // namespace lantern
