#pragma once
// The whole command line of `lantern`, one parser for every subcommand: each has --help,
// takes `--opt value` and `--opt=value`, and a wrong command line names the option, shows
// the usage and exits 2.

#include <functional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/install_layout.h"

namespace lantern {

using WindowStarter = std::function<int(const WindowRequest&)>;

// layout: where this program's bundled book and web bundle are (thisProgramsLayout).
int runCommandLine(int argc, const char* const* argv, const InstallLayout& layout, const WindowStarter& startWindow);

// The options of each command as the parser knows them, for the man page and the shell
// completion to be checked against: {"" (lantern itself) or the subcommand, its options}.
struct CommandOptions {
    std::string command;
    std::vector<std::string> options;  // long and short names, e.g. "--keys", "-o"
};
std::vector<CommandOptions> commandLineOptions();

}  // namespace lantern
