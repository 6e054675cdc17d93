// `lantern --where`: the folders a run would use, absolute, one per line.

#include <cstdio>

#include "app/commands.h"

namespace lantern {

int runWhereCommand(const BookFolders& folders) {
    std::error_code error;
    const auto shown = [&error](const std::filesystem::path& folder) {
        return std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error).string();
    };
    std::printf("book: %s\n", shown(folders.book).c_str());
    std::printf("bookmark and printout: %s\n", shown(folders.state).c_str());
    return 0;
}

}  // namespace lantern
