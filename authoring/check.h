#pragma once
// `lantern check`: finds what a page script does that its author most likely did not
// mean. The script is read exactly as the interpreter reads it (line rules, the dispatch
// pass with its fall-through, the number rule) and its commands run by their own drawing
// functions on a screen nobody sees, so every finding names something that really happens
// when the page is drawn; the viewer says nothing about any of it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "book_file/book_file.h"
#include "platform/platform.h"
#include "viewer/book_layout.h"

namespace lantern {

// A warning is something a script does that its author most likely did not mean; an error
// is a book that cannot be read to its end (a page it lacks, a bad book file), which
// `publish` refuses; a note is said and refused by nothing.
enum class Severity : uint8_t { Warning, Error, Note };

struct Finding {
    std::string file;
    int line = 1;    // from 1, as an editor counts lines
    int column = 1;  // from 1: in bytes in a page script, in characters in the book file
    std::string message;
    Severity severity = Severity::Warning;
};

// "FILE:LINE:COLUMN: warning: MESSAGE", the way compilers print, so editors jump to it.
std::string formatFinding(const Finding& finding);
// The same line and a line feed, added to out: the findings of a check are printed from one
// buffer, which a large script's many findings then reuse instead of a string each.
void appendFinding(std::string& out, const Finding& finding);

// A page script is a few kilobytes. Checking streams it in flat memory whatever its size;
// the tools that need its bytes whole (a rewrite, a preview) take no file larger than this
// (a device that never ends, a log named by mistake).
inline constexpr size_t kLargestScript = size_t(4) << 20;

// The bytes of a script file (index 0), or why it cannot be read (index 1).
std::variant<std::string, std::string> readScriptFile(const std::filesystem::path& file);

// The findings of one script, in file order. fileLabel names it in the findings. The
// "help" and "goto" pages are shown without the menu bar, so nothing is lost under it.
std::vector<Finding> checkScript(std::string_view fileLabel, std::string_view bytes, bool shownWithMenuBar);
// The same on a platform of the caller's, whose graphics service the script's commands
// draw on, from the styles every script starts with. One platform serves any number of
// checks; building one is most of a small script's check.
std::vector<Finding> checkScript(Platform& offline, std::string_view fileLabel, std::string_view bytes,
                                 bool shownWithMenuBar);

// The same for a script file, read as a stream in flat memory however large it is (a file
// that never ends is read until the process is stopped): its findings (index 0), or why it
// cannot be read (index 1).
std::variant<std::vector<Finding>, std::string> checkScriptFile(const std::filesystem::path& file,
                                                                std::string_view fileLabel, bool shownWithMenuBar);

// The same bytes with every line feed that has no carriage return before it made into
// carriage return and line feed; nothing else changes.
std::string withCarriageReturns(std::string_view bytes);

// The findings of a book folder as a whole, before its scripts are checked: the book
// file's errors (then nothing else can be known), each script the book promises but the
// folder lacks, each index digit that opens a page the folder lacks (errors), and each
// numbered script past the book's last page (a note). label names the folder in them.
struct BookFindings {
    std::vector<Finding> findings;
    std::optional<BookInfo> book;  // when the book file could be read (or there is none)
    // The scripts the book promises but the folder lacks, in the order of their findings:
    // an editor cannot show those findings in the files they name.
    std::vector<std::string> lackedScripts;
};
// The same with the book file's text as given (an editor's unsaved text) instead of the
// folder's book.toml: none is a book file with this text, whether or not one is saved.
BookFindings checkBook(const std::filesystem::path& folder, const std::string& label,
                       std::optional<std::string_view> bookFileText);
BookFindings checkBookFolder(const std::filesystem::path& folder, const std::string& label);

}  // namespace lantern
