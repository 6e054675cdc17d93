#pragma once
// `lantern new`: a small starter book that shows an author the language by example: the
// book file, a title page, a page with a drawing, a page of text, the help page and the
// index page. Every page checks without a finding and follows the format (carriage
// returns, 80-character lines, code page 437).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

struct StarterFile {
    std::string name;
    std::string bytes;
};

// The starter book's files, in the order they are written, for a book of this title
// (UTF-8). The title goes into book.toml as it is; on the title page it is drawn as large
// as fits one line, in code page 437 (a character the code page lacks shows as "?") and
// cut with "..." when even the 8x8 font cannot hold it.
std::vector<StarterFile> starterBookFiles(std::string_view title);

// Why a title cannot be a book's title (not UTF-8, empty, a control character), or "".
std::string titleProblem(std::string_view title);

// Makes folder (and its parents) when missing and writes the starter book into it, each
// file created as a new one: never over a file, never through a link. A folder that
// already holds a book (a page "0" or a book.toml) is refused before anything is written;
// a write that fails takes back the files already written. False with the reason in one
// line.
bool writeStarterBook(const std::filesystem::path& folder, std::string_view title, std::string& error);

}  // namespace lantern
