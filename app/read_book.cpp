// The book file of the book a command runs, read before anything of the book runs.

#include <cstdio>

#include "app/commands.h"
#include "host/directory_files.h"
#include "publishing/book_manifest.h"

namespace lantern {

std::optional<BookInfo> readBookOf(const std::filesystem::path& book) {
    DirectoryFiles files(book);
    BookFileRead read = readBookFile(files, bookTitle(book));
    const std::string label = (book / kBookFileName).string();
    for (const BookFileError& error : read.errors)
        std::fprintf(stderr, "%s\n", formatBookFileError(label, error).c_str());
    return std::move(read.book);
}

}  // namespace lantern
