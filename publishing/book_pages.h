#pragma once
// The book's page scripts opened for publishing, and what else the book holds, left out.
// Only page scripts are published (book_manifest.h), each opened beneath the book folder: a
// link among them is followed only while it stays inside the book, so a book cannot carry
// a file from elsewhere (`credits.txt -> /etc/passwd`) into a site.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "publishing/owned_fd.h"
#include "viewer/book_layout.h"

namespace lantern {

// A file of the book a site does not carry, and why (said on stderr).
struct LeftOutFile {
    std::string name;
    std::string reason;
};

struct BookPage {
    std::string name;
    OwnedFd file;  // open for reading
};

struct BookPages {
    std::vector<BookPage> pages;  // in reading order
    std::vector<LeftOutFile> leftOut;
};

// Every page script of the book opened, before anything is written: nothing, with error
// naming the file and the reason, when the folder or a page cannot be read. A page that is
// no regular file (a folder, a pipe) or a link that leaves the book is left out instead.
// Which files are pages is the layout's (book_manifest.h).
std::optional<BookPages> openBookPages(const std::filesystem::path& book, const BookLayout& layout, std::string& error);

}  // namespace lantern
