// The bytes become a book's book.toml, read as every command reads it and as the editor
// is shown its entries. A book file that is read must describe a book the viewer can lay
// out: its order pages and every index digit's page inside it; one that is not must say
// why, with a place in the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "book_file/book_file.h"
#include "support/test_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    testing::MemoryFiles files;
    files.files[std::string(kBookFileName)] = std::string(reinterpret_cast<const char*>(data), size);
    const BookFileRead read = readBookFile(files, "fuzz");
    // What an editor is shown of the same text: every entry has a key (which may be "") at
    // a place in the file.
    for (const BookFileEntry& entry : bookFileEntries(files.files[std::string(kBookFileName)])) {
        if (entry.keyStart.line < 1 || entry.keyStart.column < 1) std::abort();
    }
    if (!read.book) {
        if (read.errors.empty()) std::abort();
        for (const BookFileError& error : read.errors) {
            if (error.line < 1 || error.column < 1 || error.message.empty()) std::abort();
        }
        return 0;
    }
    const BookLayout& layout = read.book->layout;
    if (!read.errors.empty() || !layout.holdsPage(layout.lastPage) || layout.lastPage > kMostPages) std::abort();
    if (layout.orderPages &&
        (!layout.holdsPage(layout.orderPages->first) || !layout.holdsPage(layout.orderPages->last) ||
         layout.orderPages->first > layout.orderPages->last))
        std::abort();
    for (const IndexDigit& digit : layout.indexDigits) {
        if (digit.key < '0' || digit.key > '9' || !layout.holdsPage(digit.page)) std::abort();
    }
    if (bookPageNames(layout).size() != size_t(layout.lastPage) + 3) std::abort();
    return 0;
}
