#pragma once
// What the web page learns of a book from book/manifest.json: {"title": "...", "language":
// "en", "layout": {...}, "pages": ["0", "1", ...]}. It fetches every name listed, the first
// one first. The layout is the book file's, read here by publish, so that the page's viewer
// carries no reader of the book file (it would weigh more than the rest of the viewer).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/book_layout.h"

namespace lantern {

// Whether a file of the book is one a site carries: its page scripts (the numbered pages of
// its layout, "help" and "goto") and its book file. Nothing else of a book is read by the
// viewer, so nothing else is published.
bool isPublishedName(std::string_view name, const BookLayout& layout);

// Whether a file of the book is the program's own (the bookmark, the printout, the side
// files it writes them through) or hidden: left out of a site without a word.
bool isLeftOutSilently(std::string_view name);

// Whether the web page takes name as a page's file name (frontends/web/site/book-files.js
// refuses the whole manifest otherwise): not empty, no / or \, not "." or "..".
bool pageTakesName(std::string_view name);

// Reading order: numbered pages first in their numbers' order, then the others by name.
bool readsBefore(std::string_view a, std::string_view b);

// The book folder's own name ("guide" for "guide/" and "./guide/."), as the page's title.
std::string bookTitle(const std::filesystem::path& book);

struct ManifestBook {
    std::string title;
    std::string language = "en";
    BookLayout layout = classicBook();
};

// The manifest's text, the layout in the book file's words: {"last_page": 72, "order":
// {"first_page": 53, "last_page": 72}, "index": [["1", 1], ...]} (the digits as a list:
// their order is the order the viewer compares them in). A title that is no UTF-8 text has
// its bad bytes replaced.
std::string manifestJson(const ManifestBook& book, const std::vector<std::string>& pages);

}  // namespace lantern
