#pragma once
// A document open in the editor, of one of two kinds: a page script (its text as the
// editor holds it, the file it is, and the check's reading of it, made again after each
// change) or a book's book file, named book.toml, which is UTF-8 text and no script.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "authoring/script_outline.h"
#include "language_server/page_text.h"

namespace lantern {

struct PageDocument {
    std::string uri;
    std::filesystem::path path;  // the file of a file: URI; empty for any other
    std::string name;            // the script's name: "12", "help", "goto"
    int version = 0;
    PageText text;
    std::optional<CheckedScript> checked;  // none until checked after the last change
};

// The path of a file: URI ("file:///home/a/book/12", percent escapes decoded); nothing
// for any other URI.
std::optional<std::filesystem::path> pathOfFileUri(std::string_view uri);
// The file: URI of a path, with the characters a URI does not take escaped.
std::string fileUriOf(const std::filesystem::path& path);

PageDocument openPageDocument(std::string uri, int version, std::string_view utf8);

struct BookFileDocument {
    std::string uri;
    std::filesystem::path path;  // empty unless a file: URI
    int version = 0;
    std::string text;  // UTF-8, as the editor holds it
    // The same text with a unit for each of its characters, which is what the book file's
    // columns count: it maps them to the editor's positions and back.
    PageText places;

    void setText(std::string utf8);
};

// Whether a URI names a book file (its last part is book.toml) rather than a page script.
bool isBookFileUri(std::string_view uri);
BookFileDocument openBookFileDocument(std::string uri, int version, std::string utf8);

// Whether the page is drawn under the menu bar: every page but "help" and "goto".
bool isShownWithMenuBarPage(const PageDocument& document);
bool isIndexPage(const PageDocument& document);

}  // namespace lantern
