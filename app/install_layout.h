#pragma once
// Where the program finds what comes with it (the bundled book, the web bundle `publish`
// copies, the window program), from where it lies itself. Installed, these are at fixed
// places relative to bin/ and libexec/lantern/ (GNUInstallDirs; share/lantern/book and
// share/lantern/web), so an installation works wherever its prefix is moved. In a build
// tree the file kBuildTreeMarker beside the programs names the source's book and the web
// bundle, so that no path of the source tree is compiled into a program.

#include <filesystem>
#include <string_view>

namespace lantern {

struct InstallLayout {
    std::filesystem::path book;           // the bundled book's folder
    std::filesystem::path webBundle;      // the built web edition
    std::filesystem::path windowProgram;  // lantern-window
};

// Which program asks: `lantern` (installed in bin/) or the window program (libexec/lantern/).
enum class ProgramPlace { Commands, Window };

// Written by CMake beside the programs of a build tree: lines "book=FOLDER" and "web=FOLDER".
inline constexpr std::string_view kBuildTreeMarker = "lantern-build-tree";

// The layout around the program file at program. The paths are where things belong; the
// callers look whether they are there (a build may lack the window or the web bundle).
InstallLayout layoutAround(const std::filesystem::path& program, ProgramPlace place);

// The layout around this process's own program (/proc/self/exe); all paths empty when that
// cannot be read. The entry points read it once and hand it on.
InstallLayout thisProgramsLayout(ProgramPlace place);

}  // namespace lantern
