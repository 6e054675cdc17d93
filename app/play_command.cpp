// `lantern play --keys KEYS [--screens DIR] [--screen OUT.png] [--trace FILE] [--wav FILE]
// [--printer TARGET]`: the viewer headless in the current folder, its printer the file LPT1
// there unless TARGET names another file, - (standard output) or |COMMAND.

#include <cstdio>
#include <string>

#include "app/commands.h"
#include "frontends/headless/headless_play.h"
#include "frontends/headless/key_script.h"
#include "platform/file_printer.h"
#include "platform/files.h"

namespace lantern {

namespace {

constexpr const char* kPlayUsage =
    "usage: lantern play --keys KEYS [--screens DIR] [--screen OUT.png] [--trace FILE] [--wav FILE]\n"
    "                    [--printer TARGET]\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "lantern play: %s\n%s", message.c_str(), kPlayUsage);
    return 2;
}

}  // namespace

int runPlayCommand(Arguments args) {
    PlayOptions options;
    std::optional<std::string> keys;
    std::string printerTarget;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (i + 1 >= args.size()) return usageError("missing value after '" + std::string(option) + "'");
        const std::string value(args[++i]);
        if (option == "--keys") keys = value;
        else if (option == "--screens") options.screensFolder = value;
        else if (option == "--screen") options.screenFile = value;
        else if (option == "--trace") options.traceFile = value;
        else if (option == "--wav") options.wavFile = value;
        else if (option == "--printer") printerTarget = value;
        else return usageError("unknown argument '" + std::string(option) + "'");
    }
    if (!keys) return usageError("--keys is required");
    std::string error;
    auto typed = parseKeyScript(*keys, error);
    if (!typed) return usageError(error);
    options.keys = std::move(*typed);

    DirectoryFiles files(".");
    const std::unique_ptr<Printer> printer = openPrinterTarget(printerTarget, ".");
    const PlayResult result = playHeadless(options, files, *printer);
    if (!result.consoleText.empty()) std::printf("%s\n", result.consoleText.c_str());
    std::fflush(stdout);
    for (const std::string& message : result.errors) std::fprintf(stderr, "lantern play: %s\n", message.c_str());
    if (!result.stoppedAt.empty())
        std::fprintf(stderr, "lantern play: the keys ran out while the program waited for one on %s\n",
                     result.stoppedAt.c_str());
    return result.exitCode;
}

}  // namespace lantern
