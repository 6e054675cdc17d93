#pragma once
// Page scripts drawn headless, exactly as the viewer's interpreter draws them: one
// graphics screen started once, one InterpreterState carried from page to page (the
// screen region, lastColumn and the text settings of the last "bigtext" go on to the next
// page, as they do in the viewer). "delay" passes on a virtual clock, so nothing waits.
// `lantern render` draws one page with it; a contact sheet can draw many in a row.

#include <filesystem>
#include <string_view>

#include "frontends/headless/headless_console.h"
#include "frontends/headless/virtual_speaker.h"
#include "page_interpreter/interpreter_state.h"
#include "platform/platform.h"

namespace lantern {

class PageRenderer {
public:
    // Page scripts are opened by name from folder; the screen starts cleared.
    explicit PageRenderer(std::filesystem::path folder);
    PageRenderer(const PageRenderer&) = delete;
    PageRenderer& operator=(const PageRenderer&) = delete;

    // Clears the screen, as a page cycle of the viewer does, and draws the script `name`.
    // A script that cannot be opened or read throws Halt with the PC error number (2 for a
    // missing file), as it ends the viewer; the screen then keeps what was drawn.
    const Bitmap& drawPage(std::string_view name);

    const Bitmap& screen() const { return graphics_.screen(); }
    Graphics& graphics() { return graphics_; }
    InterpreterState& state() { return state_; }
    const VirtualSpeaker& speaker() const { return speaker_; }

private:
    // Nothing a page script does prints; a printed line would be dropped.
    class NoPrinter : public Printer {
    public:
        int printLine(std::string_view) override { return 0; }
    };

    Graphics graphics_;
    HeadlessConsole console_;
    VirtualSpeaker speaker_;
    NoPrinter printer_;
    DirectoryFiles files_;
    RandomSource random_;
    Platform platform_;
    InterpreterState state_;
};

}  // namespace lantern
