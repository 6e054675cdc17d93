#pragma once
// What the web page learns of a book from book/manifest.json: {"title": "...", "pages":
// ["0", "1", ...]}. It fetches every name listed, the first one first.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace lantern {

struct BookFileNames {
    std::vector<std::string> pages;       // the files a reader needs, in reading order
    std::vector<std::string> unreadable;  // names that are no UTF-8 text, which a manifest cannot hold
};

// The regular files of the book a reader needs: everything but hidden files, what the
// program writes (the bookmark, the printer's file) and pictures made from the pages.
// Numbered pages come first in their numbers' order, then the others by name.
BookFileNames readerFileNames(const std::filesystem::path& book, std::error_code& error);

// The book folder's own name ("guide" for "guide/" and "./guide/."), as the page's title.
std::string bookTitle(const std::filesystem::path& book);

// The manifest's text. A title that is no UTF-8 text has its bad bytes replaced.
std::string manifestJson(const std::string& title, const std::vector<std::string>& pages);

}  // namespace lantern
