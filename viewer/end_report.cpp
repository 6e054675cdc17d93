/*
 * Builds the one-line note shown when a run ends on a page script that could not be opened.
 * unopenedPageLine picks the wording from the halt's script name and exit code, and
 * showUnopenedPage writes that line on the text screen under the report.
 */
#include "viewer/end_report.h"

#include "platform/files.h"
#include "viewer/book_layout.h"

namespace lantern {

namespace {

std::string pageNamed(std::string_view name) {
    if (name == kHelpPageName) return "help page \"" + std::string(name) + "\"";
    if (name == kIndexPageName) return "index page \"" + std::string(name) + "\"";
    return "page " + std::string(name);
}

}  // namespace

std::string unopenedPageLine(const Halt& halt, std::string_view file) {
    // An empty unopenedScript marks an end with some other cause, so no line is given.
    if (halt.unopenedScript.empty()) return "";
    const std::string page = pageNamed(halt.unopenedScript);
    // The file-not-found and path-not-found error numbers get the "has no page" wording; every
    // other error number gets the "cannot be opened" wording.
    if (halt.exitCode == pc_error::kFileNotFound || halt.exitCode == pc_error::kPathNotFound)
        return "the book has no " + page + ": there is no file " + std::string(file);
    return "the " + page + " of the book cannot be opened: " + std::string(file);
}

void showUnopenedPage(Platform& platform, std::string_view line) {
    // Back on the text screen first, so the line is written below the report rather than over
    // graphics.
    platform.graphics.restoreCrtMode();
    try {
        platform.console.writeLine(line);
    } catch (const Halt&) {
        // A Ctrl-Break typed meanwhile: the run is over already, and its report stands.
    }
}

}  // namespace lantern
