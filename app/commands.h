#pragma once
// The subcommands of `lantern`. Each takes the arguments after its own name and returns
// the process exit code; usage errors print to stderr and return 2.

#include <span>
#include <string_view>

namespace lantern {

using Arguments = std::span<const std::string_view>;

int runWindowCommand(Arguments args);   // `lantern` with no arguments: the viewer in a window
int runRenderCommand(Arguments args);   // `lantern render SCRIPT [-o OUT.png] [--aspect]`
int runPlayCommand(Arguments args);     // `lantern play --keys KEYS ...`
int runCheckCommand(Arguments args);    // `lantern check [--fix] [PATH...]`
int runSheetCommand(Arguments args);    // `lantern sheet [DIR] [-o OUT.png]`
int runPreviewCommand(Arguments args);  // `lantern preview SCRIPT`

}  // namespace lantern
