#pragma once
// What the web page learns of a book from book/manifest.json: {"title": "...", "pages":
// ["0", "1", ...]}. It fetches every name listed, the first one first.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

// Whether a file of the book is one of its page scripts, which a site carries: the
// numbered pages, "help" and "goto" (bookPageNames). Nothing else of a book is read by the
// viewer, so nothing else is published.
bool isPageScriptName(std::string_view name);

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

// The manifest's text. A title that is no UTF-8 text has its bad bytes replaced.
std::string manifestJson(const std::string& title, const std::vector<std::string>& pages);

}  // namespace lantern
