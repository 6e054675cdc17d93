/*
 * Sets up one CGA high-resolution graphics screen when built, then for each page clears it and
 * runs the page interpreter against the shared state.
 */
#include "frontends/headless/page_renderer.h"

#include "page_interpreter/page_script.h"

namespace lantern {

PageRenderer::PageRenderer(std::filesystem::path folder)
    : files_(std::move(folder)), platform_{graphics_, console_, speaker_, printer_, files_, random_} {
    graphics_.registerBgiDriver();
    graphics_.registerBgiFont();
    int driver = kDriverCga;
    int mode = kModeCgaHi;
    graphics_.initGraph(driver, mode, "");
    graphics_.clearDevice();
}

const Bitmap& PageRenderer::drawPage(std::string_view name) {
    graphics_.clearDevice();
    // Only the file name is replaced; everything else in state_ carries over from the previous
    // page.
    state_.pageFile.name = std::string(name);
    runPageScript(platform_, state_);
    return graphics_.screen();
}

}  // namespace lantern
