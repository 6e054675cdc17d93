// `lantern render SCRIPT [-o OUT.png] [--aspect]`: draws one page script headless, as the
// viewer would on a cleared screen at the start of a run, and writes it as a PNG: 1-bit
// 640x200, or 640x480 with --aspect. Without -o the picture is the script's file name
// with ".png" added, in the current folder.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/commands.h"
#include "frontends/headless/page_renderer.h"
#include "frontends/headless/png_file.h"
#include "platform/files.h"
#include "platform/halt.h"

namespace lantern {

namespace {

constexpr const char* kRenderUsage =
    "usage: lantern render SCRIPT [-o OUT.png] [--aspect]\n"
    "  draws the page script SCRIPT to OUT.png (default: SCRIPT's file name + .png in the\n"
    "  current folder); --aspect writes 640x480 (4:3) instead of 640x200\n";

struct RenderOptions {
    std::filesystem::path script;
    std::filesystem::path output;
    bool aspect = false;
};

std::optional<RenderOptions> parseRenderArguments(Arguments args) {
    RenderOptions options;
    bool haveScript = false, haveOutput = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--aspect") {
            options.aspect = true;
        } else if (arg == "-o") {
            if (haveOutput || i + 1 == args.size() || args[i + 1].empty()) return std::nullopt;
            options.output = std::string(args[++i]);
            haveOutput = true;
        } else if (!arg.empty() && arg.front() != '-' && !haveScript) {
            options.script = std::string(arg);
            haveScript = true;
        } else {
            return std::nullopt;
        }
    }
    if (!haveScript || !options.script.has_filename()) return std::nullopt;
    if (!haveOutput) options.output = options.script.filename().string() + ".png";
    return options;
}

// What a PC error number means to someone at a shell prompt.
const char* describeFileError(int pcError) {
    switch (pcError) {
    case pc_error::kFileNotFound: return "No such file or directory";
    case pc_error::kPathNotFound: return "No such file or directory (path not found)";
    case pc_error::kTooManyOpenFiles: return "Too many open files";
    case pc_error::kAccessDenied: return "Permission denied";
    case pc_error::kDiskReadError: return "Input/output error";
    default: return "read failed";
    }
}

}  // namespace

int runRenderCommand(Arguments args) {
    const std::optional<RenderOptions> options = parseRenderArguments(args);
    if (!options) {
        std::fputs(kRenderUsage, stderr);
        return 2;
    }
    const std::string scriptText = options->script.string();
    std::filesystem::path folder = options->script.parent_path();
    if (folder.empty()) folder = ".";

    PageRenderer renderer(folder);
    try {
        renderer.drawPage(options->script.filename().string());
    } catch (const Halt& halt) {
        std::fprintf(stderr, "lantern: cannot read '%s': %s\n", scriptText.c_str(),
                     describeFileError(halt.exitCode));
        return 1;
    }

    const Bitmap picture = options->aspect ? stretchToAspect(renderer.screen()) : renderer.screen();
    std::string error;
    if (!writeBitmapPng(options->output, picture, error)) {
        std::fprintf(stderr, "lantern: cannot write '%s': %s\n", options->output.string().c_str(), error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace lantern
