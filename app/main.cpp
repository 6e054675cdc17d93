// The entry of `lantern`. It links no display or sound library, so that the headless
// commands start at once; the window is a program of its own, started in this process's
// place once the command line has been checked. Only the subcommands turn a Halt into an
// exit code; nothing below them calls exit().

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "app/command_line.h"

int main(int argc, char** argv) {
    const lantern::InstallLayout layout = lantern::thisProgramsLayout(lantern::ProgramPlace::Commands);
    return lantern::runCommandLine(argc, argv, layout, [argv, &layout](const lantern::WindowRequest&) {
        const std::filesystem::path& program = layout.windowProgram;
        if (program.empty() || ::access(program.c_str(), X_OK) != 0) {
            std::fputs("lantern: this build has no window; use `lantern play` or `lantern render`\n", stderr);
            return 1;
        }
        // The window program reads the same command line; argv[0] stays the user's word.
        ::execv(program.c_str(), argv);
        std::fprintf(stderr, "lantern: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
        return 1;
    });
}
