// The entry of `lantern`: picks the subcommand. Only the subcommands turn a Halt into an
// exit code; nothing below them calls exit().

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/commands.h"

namespace {

constexpr std::string_view kUsage =
    "usage: lantern [--printer TARGET]   open the book of the current folder in a window\n"
    "       lantern render SCRIPT [-o OUT.png] [--aspect]   draw one page script to a PNG\n"
    "                                    (default OUT.png: SCRIPT's file name + .png, here)\n"
    "       lantern play --keys KEYS [--screens DIR] [--screen OUT.png] [--trace FILE] [--wav FILE]\n"
    "                    [--printer TARGET]\n"
    "       lantern check [--fix] [PATH...]\n"
    "       lantern sheet [DIR] [-o OUT.png]\n"
    "       lantern preview SCRIPT\n"
    "       lantern --help | --version\n"
    "TARGET of the printed order forms: a file (default LPT1 in the book's folder), - for\n"
    "standard output, or |COMMAND to run COMMAND for each form with the form on its input\n";

struct Command {
    std::string_view name;
    int (*run)(lantern::Arguments);
};

constexpr Command kCommands[] = {
    {"render", lantern::runRenderCommand}, {"play", lantern::runPlayCommand},
    {"check", lantern::runCheckCommand},   {"sheet", lantern::runSheetCommand},
    {"preview", lantern::runPreviewCommand},
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty() || args[0].starts_with("--printer")) return lantern::runWindowCommand(args);
    if (args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage.data(), stdout);
        return 0;
    }
    if (args[0] == "--version") {
        std::printf("lantern %s\n", LANTERN_VERSION);
        return 0;
    }
    for (const Command& command : kCommands) {
        if (args[0] == command.name) return command.run(lantern::Arguments(args).subspan(1));
    }
    std::fprintf(stderr, "lantern: unknown argument '%.*s'\n%s", int(args[0].size()), args[0].data(),
                 kUsage.data());
    return 2;
}
