#pragma once
// The folder of a book's bookmark and printout when the book's own folder is not the
// reader's to write: $XDG_STATE_HOME/lantern/<book>-<hash>, by default under
// ~/.local/state. The hash is of the book folder's full path, so two books of one name
// (read-only /x/a/mybook and /x/b/mybook) keep their bookmarks apart; the bundled book
// keeps "book", where earlier versions put its bookmark.
//
// The folders Lantern makes there are made 0700 and are its own: one that is a link, is
// owned by someone else or may be written by others is refused (another user could have
// planted files in it), and one of ours that others may read (made by an earlier version)
// is closed to them. With neither XDG_STATE_HOME nor a home there is no state folder at
// all: never a shared temporary folder.

#include <filesystem>
#include <optional>
#include <string>

namespace lantern {

// Looks an environment variable up: getenv in the program, a table in tests.
using Environment = std::optional<std::string> (*)(const char* name);
// The process's environment; HOME falls back on the account's home.
std::optional<std::string> processEnvironment(const char* name);

// $XDG_STATE_HOME (when absolute, as the XDG base directories ask) or $HOME/.local/state;
// nothing without either.
std::optional<std::filesystem::path> stateHome(Environment environment);

// The name of a book's state folder: "book" for the bundled book, else the book folder's
// name and a short hash of its full path ("mybook-1c291ca3").
std::string stateFolderName(const std::filesystem::path& book, bool bundled);

// Checks the state folder and the folders of Lantern's own above it (from root down; root
// is $XDG_STATE_HOME/lantern), making what is missing (0700) when create is set. Without
// create, a folder that is missing must be one that could be made. false with why.
bool prepareStateFolder(const std::filesystem::path& root, const std::filesystem::path& state, bool create,
                        std::string& why);

}  // namespace lantern
