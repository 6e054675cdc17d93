/*
 * Decides which folder a run reads as a book and where its bookmark and printout are written.
 * chooseBook picks the folder and whether it is the bundled one, and bookFolders turns that choice
 * into book, state and state-root paths. BookFiles and StateFolderPrinter then route each access:
 * page names go to the book folder, and state names go to the state folder. The state folder is
 * prepared lazily, on the first write or printed line; a read passes false where a write passes
 * true to the four-argument prepareStateFolder.
 */
#include "app/book_folders.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "book_file/book_file.h"
#include "viewer/book_layout.h"

namespace lantern {

namespace fs = std::filesystem;

namespace {

// The error code swallows failures, so a folder that cannot be examined counts as holding no page
// "0".
bool holdsFirstPage(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / kFirstPageName, error);
}

// A book file makes a folder a book; without one, a numbered page of the classic book does.
bool holdsNumberedPage(const fs::path& folder) {
    // One error code serves every probe; a failed probe reads as false, so the loop simply goes on
    // to the next page number.
    std::error_code error;
    if (fs::is_regular_file(folder / kBookFileName, error)) return true;
    for (int page = kFirstPage; page <= classicBook().lastPage; ++page) {
        if (fs::is_regular_file(folder / pageName(page), error)) return true;
    }
    return false;
}

// Why a named folder cannot be opened as a book, or nothing when it can.
std::optional<std::string> whyNotABook(const fs::path& folder) {
    // The checks run from coarse to fine, so each message names the first thing wrong: missing,
    // then not a folder, then not listable, then no page "0", then page "0" unreadable. For
    // example, a regular file notes.txt gives "notes.txt is a file, not a book folder". fs::status
    // follows links, so a link to a book folder passes.
    const std::string name = folder.string();
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::exists(status)) return "no such book folder: " + name;
    if (!fs::is_directory(status)) return name + " is a file, not a book folder";
    // errno is read straight after the failing access call, before anything else can overwrite it.
    if (::access(folder.c_str(), R_OK | X_OK) != 0)
        return "cannot read the book folder " + name + ": " + std::strerror(errno);
    if (!holdsFirstPage(folder)) return name + " holds no page script \"0\": not a book folder";
    if (::access((folder / kFirstPageName).c_str(), R_OK) != 0)
        return "cannot read page \"0\" of " + name + ": " + std::strerror(errno);
    return std::nullopt;
}

// fs::equivalent compares the files on disk, so "./book" and its absolute path both match the same
// candidate. A candidate that does not exist yields false through the error code instead of
// throwing.
bool isOneOf(const fs::path& folder, const std::vector<fs::path>& candidates) {
    std::error_code error;
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const fs::path& candidate) { return fs::equivalent(folder, candidate, error); });
}

// Where software is installed: root owns and may write these, but no reader's own copy of
// a book lies there.
bool inInstalledSoftware(const fs::path& folder) {
    // These roots are matched as whole path components.
    static constexpr std::array<std::string_view, 8> kPlaces = {"/usr", "/opt", "/snap", "/var/lib",
                                                                "/nix", "/gnu", "/app",  "/etc"};
    std::error_code error;
    // weakly_canonical resolves links, so a link in the home folder that leads into /opt counts as
    // installed software.
    const std::string full = fs::weakly_canonical(fs::absolute(folder, error), error).string();
    return std::any_of(kPlaces.begin(), kPlaces.end(), [&full](std::string_view place) {
        // The prefix must end at a slash or at the end of the path: "/usr" and "/usr/share/x"
        // match, but "/usrbooks" does not.
        return full.starts_with(place) && (full.size() == place.size() || full[place.size()] == '/');
    });
}

}  // namespace

std::optional<ChosenBook> chooseBook(const std::optional<fs::path>& named, const fs::path& current,
                                     const std::vector<fs::path>& bundled, std::string& error) {
    // A named folder must pass every check in whyNotABook. It is flagged as bundled only when it
    // is the same folder on disk as one of the candidates.
    if (named) {
        if (auto why = whyNotABook(*named)) {
            error = *why;
            return std::nullopt;
        }
        return ChosenBook{*named, isOneOf(*named, bundled)};
    }
    // Without a name, the current folder is tried first with the looser test (a book file or any
    // numbered page), then the first bundled candidate that holds page "0". error is set only when
    // nothing is chosen.
    if (holdsNumberedPage(current)) return ChosenBook{current, false};
    for (const fs::path& candidate : bundled) {
        if (holdsFirstPage(candidate)) return ChosenBook{candidate, true};
    }
    error = "no page script \"0\" in this folder and no bundled book found; name a book folder";
    return std::nullopt;
}

bool keepsItsOwnFiles(const ChosenBook& book) {
    struct stat status {};
    // The tests short-circuit in this order: a bundled book never keeps its own files, a failing
    // stat gives false, the owner must be the effective user, the folder must be writable, and it
    // must not lie under an installed-software root.
    return !book.bundled && ::stat(book.folder.c_str(), &status) == 0 && status.st_uid == ::geteuid() &&
           ::access(book.folder.c_str(), W_OK) == 0 && !inInstalledSoftware(book.folder);
}

BookFolders bookFolders(const ChosenBook& book, Environment environment) {
    // The state folder is the book folder itself, and the empty stateRoot marks that case for
    // prepareStateFolder and stateRules.
    if (keepsItsOwnFiles(book)) return {book.folder, book.folder, {}, {}};
    const std::optional<fs::path> home = stateHome(environment);
    // An empty state path with its reason in noState; prepareStateFolder hands that reason on.
    if (!home) return {book.folder, {}, {}, "neither XDG_STATE_HOME nor HOME is set, and the account has no home"};
    const fs::path root = *home / "lantern";
    return {book.folder, root / stateFolderName(book.folder, book.bundled), root, {}};
}

// An empty state means there is nowhere to write, and noState says why. An empty stateRoot means
// the book keeps its own files, so there is nothing to make.
bool prepareStateFolder(const BookFolders& folders, std::string& why) {
    if (folders.state.empty()) {
        why = folders.noState;
        return false;
    }
    return folders.stateRoot.empty() || prepareStateFolder(folders.stateRoot, folders.state, true, why);
}

namespace {

// The bookmark is never a link; in a state folder it is its owner's alone, while in the
// book's own folder it is made as the user's other files are (the umask).
FolderRules stateRules(const BookFolders& folders) { return {false, mode_t(folders.stateRoot.empty() ? 0644 : 0600)}; }

}  // namespace

// book_ and state_ are built from folders_ after it has been moved in; this relies on folders_
// being declared before them.
BookFiles::BookFiles(BookFolders folders, std::vector<std::string> stateNames)
    : folders_(std::move(folders)),
      stateNames_(std::move(stateNames)),
      book_(folders_.book),
      state_(folders_.state, HostFileCalls::host(), stateRules(folders_)) {}

// A linear, exact-match search; the list of state names is expected to be short.
bool BookFiles::isStateName(std::string_view name) const {
    return std::find(stateNames_.begin(), stateNames_.end(), name) != stateNames_.end();
}

std::unique_ptr<ByteReader> BookFiles::openForReading(std::string_view name, int& error) {
    if (!isStateName(name)) return book_.openForReading(name, error);
    std::string why;
    // Reads never report the reason: a missing state folder, or one that fails the check, just
    // reads as "path not found". The why text is discarded.
    if (folders_.state.empty() ||
        (!folders_.stateRoot.empty() && !lantern::prepareStateFolder(folders_.stateRoot, folders_.state, false, why))) {
        error = pc_error::kPathNotFound;
        return nullptr;
    }
    return state_.openForReading(name, error);
}

int BookFiles::replaceWhole(std::string_view name, std::string_view bytes) {
    if (!isStateName(name)) return book_.replaceWhole(name, bytes);
    // told_ limits the stderr message to once per BookFiles, while every failed write still
    // returns "path not found".
    if (std::string why; !prepareStateFolder(folders_, why)) {
        if (!told_) std::fprintf(stderr, "lantern: the bookmark is not kept: %s\n", why.c_str());
        told_ = true;
        return pc_error::kPathNotFound;
    }
    return state_.replaceWhole(name, bytes);
}

int StateFolderPrinter::printLine(std::string_view text) {
    // prepared_ is set only after success, so a failed preparation is retried at every line, while
    // after one success no line checks again.
    if (!prepared_) {
        std::string why;
        if (!prepareStateFolder(folders_, why)) return printer_error::kNotReady;
        prepared_ = true;
    }
    return printer_->printLine(text);
}

}  // namespace lantern
