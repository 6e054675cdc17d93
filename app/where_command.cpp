// `lantern --where`: the folders a run would use, absolute, one per line; a state folder
// that there is none of or that may not be used is an error (exit 2), as a run would not
// keep its bookmark there.

#include <cstdio>

#include "app/commands.h"

namespace lantern {

int runWhereCommand(const BookFolders& folders) {
    std::string why = folders.noState;
    if (folders.state.empty() ||
        (!folders.stateRoot.empty() && !prepareStateFolder(folders.stateRoot, folders.state, false, why))) {
        std::fprintf(stderr, "lantern: no folder for the bookmark and printout of %s: %s\n",
                     folders.book.string().c_str(), why.c_str());
        return 2;
    }
    const auto shown = [](const std::filesystem::path& folder) {
        std::error_code error;
        const std::filesystem::path full =
            std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
        return (error ? std::filesystem::absolute(folder, error).lexically_normal() : full).string();
    };
    std::printf("book: %s\n", shown(folders.book).c_str());
    std::printf("bookmark and printout: %s\n", shown(folders.state).c_str());
    return 0;
}

}  // namespace lantern
