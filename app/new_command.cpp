// `lantern new DIR [--title TEXT]`: a starter book to write one's own from.

#include <cstdio>

#include "app/commands.h"
#include "authoring/new_book.h"

namespace lantern {

int runNewCommand(const NewRequest& request) {
    std::string error;
    // The title defaults to the folder's last component, so "books/moon" gives "moon".
    if (!writeStarterBook(request.folder, request.title.value_or(request.folder.filename().string()), error)) {
        std::fprintf(stderr, "lantern new: %s\n", error.c_str());
        return 1;
    }
    // Converted once, because the message below names the folder four times.
    const std::string folder = request.folder.string();
    std::printf(
        "lantern new: wrote a book of three pages into %s: book.toml, the pages 0, 1 and 2, help and goto\n"
        "Open it with `lantern %s`, check it with `lantern check %s`, publish it with "
        "`lantern publish %s -o SITE`.\n",
        folder.c_str(), folder.c_str(), folder.c_str(), folder.c_str());
    // Only a failed writeStarterBook gives 1.
    return 0;
}

}  // namespace lantern
