// `lantern render SCRIPT [-o OUT.png] [--aspect]`: draws one page script headless, as the
// viewer would on a cleared screen at the start of a run (the index page "goto" inside its
// frame; no menu bar), and writes it as a PNG: 1-bit 640x200, or 640x480 with --aspect.
// Without -o the picture is the script's file name with ".png" added, in the current folder.

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/commands.h"
#include "frontends/headless/headless_platform.h"
#include "frontends/headless/png_file.h"
#include "host/directory_files.h"
#include "platform/halt.h"
#include "viewer/page_presenter.h"

namespace lantern {

namespace {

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

int runRenderCommand(const RenderRequest& request) {
    const std::filesystem::path output = request.output.value_or(request.script.filename().string() + ".png");
    const std::string scriptText = request.script.string();
    std::filesystem::path folder = request.script.parent_path();
    if (folder.empty()) folder = ".";

    DirectoryFiles files(folder);
    HeadlessPlatform headless(files);
    Viewer viewer(headless.platform);
    try {
        presentPage(viewer, request.script.filename().string(), MenuBar::Hidden);
    } catch (const Halt& halt) {
        std::fprintf(stderr, "lantern: cannot read '%s': %s\n", scriptText.c_str(),
                     describeFileError(halt.exitCode));
        return 1;
    }

    const Bitmap& screen = headless.graphics.screen();
    const Bitmap picture = request.aspect ? stretchToAspect(screen) : screen;
    std::string error;
    if (!writeBitmapPng(output, picture, error)) {
        std::fprintf(stderr, "lantern: cannot write '%s': %s\n", output.string().c_str(), error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace lantern
