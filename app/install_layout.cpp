/*
 * Finds the bundled book, web bundle and window program from where the running program lies.
 * thisProgramsLayout reads /proc/self/exe and passes that path to layoutAround, which first tries
 * the build-tree marker beside it and otherwise builds the paths from the compiled-in relative
 * install paths.
 */
#include "app/install_layout.h"

#include <fstream>
#include <string>
#include <system_error>

namespace lantern {

namespace fs = std::filesystem;

namespace {

// The build tree's marker; a line that names no known folder is passed over.
InstallLayout readBuildTreeMarker(std::ifstream& marker, const fs::path& folder) {
    InstallLayout layout;
    std::string line;
    while (std::getline(marker, line)) {
        // Drops "book=" (five characters); the rest is taken as written, not joined to folder, and
        // a later line overrides an earlier one.
        if (line.starts_with("book=")) layout.book = line.substr(5);
        else if (line.starts_with("web=")) layout.webBundle = line.substr(4);
    }
    layout.windowProgram = folder / "lantern-window";
    return layout;
}

}  // namespace

InstallLayout layoutAround(const fs::path& program, ProgramPlace place) {
    const fs::path folder = program.parent_path();
    // Whether the marker opens decides build tree or installation.
    if (std::ifstream marker(folder / kBuildTreeMarker); marker) return readBuildTreeMarker(marker, folder);
    // The relative paths from bin/ and libexec/lantern/ to share/lantern and libexec/lantern.
    const bool commands = place == ProgramPlace::Commands;
    const fs::path data = folder / (commands ? LANTERN_DATA_FROM_BIN : LANTERN_DATA_FROM_LIBEXEC);
    // From libexec/lantern/ the window program is in the caller's own folder.
    const fs::path libexec = commands ? folder / LANTERN_LIBEXEC_FROM_BIN : folder;
    return {(data / "book").lexically_normal(), (data / "web").lexically_normal(),
            (libexec / "lantern-window").lexically_normal()};
}

InstallLayout thisProgramsLayout(ProgramPlace place) {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? InstallLayout{} : layoutAround(program, place);
}

}  // namespace lantern
