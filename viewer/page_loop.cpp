/*
 * Starts the viewer and runs its page cycle. startUp sets the state and graphics once, then
 * startViewer calls showPage forever. Each cycle draws currentPage with the menu bar and runs
 * readMenuKeys, which leaves lastKey and menuSelection set. dispatchAction then acts on those two
 * values. The run ends only when some step throws Halt.
 */
#include "viewer/page_loop.h"

#include <string>

#include "viewer/bookmark.h"
#include "viewer/colour_siren.h"
#include "viewer/help_index.h"
#include "viewer/menu_bar.h"
#include "viewer/order_form.h"
#include "viewer/page_presenter.h"
#include "viewer/viewer.h"

namespace lantern {

namespace {

constexpr std::string_view kDriverProblem = "problem w/driver";

constexpr uint8_t kEnter = 13;
constexpr uint8_t kUp = uint8_t(ScanCode::Up);
constexpr uint8_t kDown = uint8_t(ScanCode::Down);
constexpr uint8_t kHelp = uint8_t(ScanCode::F1);

// Page arithmetic wraps in 16 bits like the page number itself; the clamp follows.
int16_t pageStep(int16_t page, int step) { return int16_t(uint16_t(page + step)); }

}  // namespace

void startUp(Viewer& viewer) {
    Graphics& graphics = viewer.platform.graphics;
    ViewerState& state = viewer.state;
    viewer.bookmark.name = std::string(kBookmarkName);
    // The driver and the font are built in; a refusal is only mentioned, never fatal.
    if (graphics.registerBgiDriver() < 0) viewer.platform.console.writeLine(kDriverProblem);
    if (graphics.registerBgiFont() < 0) viewer.platform.console.writeLine(kDriverProblem);
    state.graphicsDriver = kDriverCga;
    state.graphicsMode = kModeCgaHi;
    state.paletteColour = 0;
    state.menuSelection = uint8_t(MenuItem::Next);
    // initGraph is given local ints, and whatever they hold afterwards is stored back as the
    // state's driver and mode.
    int driver = state.graphicsDriver;
    int mode = state.graphicsMode;
    graphics.initGraph(driver, mode, "");
    state.graphicsDriver = int16_t(driver);
    state.graphicsMode = int16_t(mode);
    graphics.clearDevice();
    state.currentPage = 0;
}

void showPage(Viewer& viewer) {
    Graphics& graphics = viewer.platform.graphics;
    ViewerState& state = viewer.state;
    state.pageName = pageName(state.currentPage);
    presentPage(viewer, state.pageName, MenuBar::Shown);
    // lastKey is cleared before the menu loop, which replaces it with the key that ended the loop.
    state.lastKey = 0;
    readMenuKeys(viewer);
    // The solid black fill and colour 1 are set again after the menu loop, which leaves reversed
    // colours behind, so each action starts from the same drawing colours.
    graphics.setFillStyle(int(FillPattern::Solid), 0);
    graphics.setColor(1);
    dispatchAction(viewer);
}

void dispatchAction(Viewer& viewer) {
    ViewerState& state = viewer.state;
    const uint8_t key = state.lastKey;
    const bool enter = key == kEnter;
    // F1 opens help whatever item is selected, while Enter opens it only on HELP; returning here
    // skips all the page moves.
    if ((enter && isMenuItem(state, MenuItem::Help)) || key == kHelp) {
        showHelpPage(viewer);
        return;
    }
    // Up and Down move the page whatever item is selected.
    if (key == kUp) state.currentPage = pageStep(state.currentPage, -1);
    if (key == kDown) state.currentPage = pageStep(state.currentPage, +1);
    const bool arrow = key == kUp || key == kDown;
    // After the menu loop the only non-arrow key that reaches this point is Enter, so BACK and
    // NEXT step the page only on Enter.
    if (!arrow && isMenuItem(state, MenuItem::Back)) state.currentPage = pageStep(state.currentPage, -1);
    if (!arrow && isMenuItem(state, MenuItem::Next)) state.currentPage = pageStep(state.currentPage, +1);
    // The page is held in the range from kFirstPage to lastPage; NEXT on the last page adds one
    // and is clamped back.
    if (state.currentPage > viewer.layout.lastPage) state.currentPage = viewer.layout.lastPage;
    if (state.currentPage < kFirstPage) state.currentPage = kFirstPage;

    // Each test sees what the earlier ones left, so RESUME's page escapes the clamp above.
    if (enter && isMenuItem(state, MenuItem::Resume)) resumeFromBookmark(viewer);
    if (enter && isMenuItem(state, MenuItem::Quit)) saveBookmarkAndExit(viewer);
    if (enter && isMenuItem(state, MenuItem::Goto)) showIndexPage(viewer);
    // Whether the book offers the order form on the current page decides between the siren and the
    // order form.
    if (enter && isMenuItem(state, MenuItem::SoundOrOrder) && !viewer.layout.offersOrder(state.currentPage))
        playSiren(viewer);
    if (enter && isMenuItem(state, MenuItem::SoundOrOrder) && viewer.layout.offersOrder(state.currentPage))
        runOrderForm(viewer);
    if (enter && isMenuItem(state, MenuItem::Colour)) colourDialog(viewer);
}

void startViewer(Platform& platform, const BookLayout& layout) {
    // The Viewer keeps its own copy of the layout, taken from the reference that is passed in.
    Viewer viewer{platform, layout};
    startUp(viewer);
    // This loop has no exit; the run leaves it only when a Halt is thrown.
    for (;;) showPage(viewer);
}

}  // namespace lantern
