#include "app/book_folders.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

#include "viewer/book_layout.h"

namespace lantern {

namespace fs = std::filesystem;

namespace {

bool holdsFirstPage(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / kFirstPageName, error);
}

bool holdsNumberedPage(const fs::path& folder) {
    std::error_code error;
    for (int page = kFirstPage; page <= kLastPage; ++page) {
        if (fs::is_regular_file(folder / pageName(page), error)) return true;
    }
    return false;
}

// Why a named folder cannot be opened as a book, or nothing when it can.
std::optional<std::string> whyNotABook(const fs::path& folder) {
    const std::string name = folder.string();
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::exists(status)) return "no such book folder: " + name;
    if (!fs::is_directory(status)) return name + " is a file, not a book folder";
    if (::access(folder.c_str(), R_OK | X_OK) != 0)
        return "cannot read the book folder " + name + ": " + std::strerror(errno);
    if (!holdsFirstPage(folder)) return name + " holds no page script \"0\": not a book folder";
    if (::access((folder / kFirstPageName).c_str(), R_OK) != 0)
        return "cannot read page \"0\" of " + name + ": " + std::strerror(errno);
    return std::nullopt;
}

}  // namespace

std::optional<ChosenBook> chooseBook(const std::optional<fs::path>& named, const fs::path& current,
                                     const std::vector<fs::path>& bundled, std::string& error) {
    if (named) {
        if (auto why = whyNotABook(*named)) {
            error = *why;
            return std::nullopt;
        }
        return ChosenBook{*named, false};
    }
    if (holdsNumberedPage(current)) return ChosenBook{current, false};
    for (const fs::path& candidate : bundled) {
        if (holdsFirstPage(candidate)) return ChosenBook{candidate, true};
    }
    error = "no page script \"0\" in this folder and no bundled book found; name a book folder";
    return std::nullopt;
}

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return std::string(value);
    // Without HOME (a service, a cleaned environment) the account's own home still holds.
    if (std::string_view(name) == "HOME") {
        if (const passwd* account = ::getpwuid(::getuid()); account != nullptr && account->pw_dir != nullptr)
            return std::string(account->pw_dir);
    }
    return std::nullopt;
}

fs::path stateHomeFolder(const fs::path& book, Environment environment) {
    fs::path stateHome;
    // As the XDG base directories ask, a relative XDG_STATE_HOME is ignored.
    if (auto state = environment("XDG_STATE_HOME"); state && fs::path(*state).is_absolute()) stateHome = *state;
    else if (auto home = environment("HOME")) stateHome = fs::path(*home) / ".local" / "state";
    else stateHome = fs::temp_directory_path();  // no home at all: the bookmark lives as long as /tmp
    std::error_code error;
    fs::path full = fs::weakly_canonical(fs::absolute(book, error), error);
    if (!full.has_filename()) full = full.parent_path();  // "book/"
    fs::path name = full.filename();
    if (name.empty() || name == "." || name == "/") name = "book";
    return stateHome / "lantern" / name;
}

fs::path writableFilesFolder(const fs::path& book) {
    return ::access(book.c_str(), W_OK) == 0 ? book : stateHomeFolder(book, processEnvironment);
}

BookFolders bookFolders(const ChosenBook& book) {
    return {book.folder, book.bundled ? stateHomeFolder(book.folder, processEnvironment) : writableFilesFolder(book.folder)};
}

bool createFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return fs::is_directory(folder, error);
}

BookFiles::BookFiles(BookFolders folders, std::vector<std::string> stateNames)
    : folders_(std::move(folders)), stateNames_(std::move(stateNames)), book_(folders_.book), state_(folders_.state) {}

DirectoryFiles& BookFiles::filesFor(std::string_view name) {
    return std::find(stateNames_.begin(), stateNames_.end(), name) != stateNames_.end() ? state_ : book_;
}

std::unique_ptr<ByteReader> BookFiles::openForReading(std::string_view name, int& error) {
    return filesFor(name).openForReading(name, error);
}

int BookFiles::replaceWhole(std::string_view name, std::string_view bytes) {
    DirectoryFiles& files = filesFor(name);
    if (&files == &state_ && !createFolder(folders_.state)) return pc_error::kPathNotFound;
    return files.replaceWhole(name, bytes);
}

int StateFolderPrinter::printLine(std::string_view text) {
    // A folder that cannot be created leaves the printer to fail as it would on its own.
    if (!created_) created_ = createFolder(folder_);
    return printer_->printLine(text);
}

}  // namespace lantern
