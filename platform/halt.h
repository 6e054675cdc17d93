#pragma once
// The one way the program ends. Exit, run-time error and Ctrl-Break all throw a Halt;
// only the entry point (app/) catches it and turns it into an exit code, so the viewer
// and the interpreter can run in-process in tests.

#include <string>

namespace lantern {

struct Halt {
    int exitCode = 0;
    // What the program writes to its console as it ends ("^C", the run-time error
    // report), already written to the text screen by whoever raised the halt; the
    // entry point copies it to stdout. Empty for a normal exit.
    std::string consoleText;
    // The page script whose opening ended the run (a missing page), so that the frontends
    // can tell the reader which page and file it was; empty otherwise.
    std::string unopenedScript = {};
};

// "Runtime error 002 at 0000:0000." for error number 2, without a line end.
std::string runtimeErrorReport(int errorNumber);

}  // namespace lantern
