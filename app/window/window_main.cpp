// The entry of the window program, which `lantern` starts in its own place for the viewer
// in a window and for `preview`: the same command line, read the same way.

#include "app/command_line.h"
#include "app/window/window_commands.h"

int main(int argc, char** argv) {
    const lantern::InstallLayout layout = lantern::thisProgramsLayout(lantern::ProgramPlace::Window);
    return lantern::runCommandLine(argc, argv, layout, [](const lantern::WindowRequest& request) {
        if (request.kind == lantern::WindowRequest::Kind::Preview) return lantern::runPreviewWindow(request.script);
        if (request.kind == lantern::WindowRequest::Kind::Terminal) return lantern::runTerminalWithSoundCard(request);
        return lantern::runWindowViewer(request.folders, request.printerTarget, request.layout);
    });
}
