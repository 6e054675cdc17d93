/*
 * Works out where a book's bookmark and printout live, and makes sure the folders on the way there
 * are the reader's own. processEnvironment and stateHome turn the environment into a state home,
 * and stateFolderName names the book's folder in it from the last part of its path and a CRC-32 of
 * the whole path. prepareStateFolder walks from root down to that folder, checking each existing
 * folder with checkOwnFolder before anything is made in it. It makes the missing folders with mode
 * 0700 only when asked to.
 */
#include "app/state_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lantern {

namespace fs = std::filesystem;

namespace {

// The owner may read, write and enter; group and others get nothing. The same mode serves mkdir
// and the chmod that closes an existing folder.
constexpr mode_t kOwnerOnly = 0700;

std::string reasonOf(int hostErrno) { return std::strerror(hostErrno); }

// Checks one folder of Lantern's own, and closes it to others when only they may read it.
bool checkOwnFolder(const fs::path& folder, std::string& why) {
    struct stat status {};
    // lstat, not stat, so a link standing in the folder's place is seen as a link and refused
    // rather than followed.
    if (::lstat(folder.c_str(), &status) != 0) {
        why = "cannot use " + folder.string() + ": " + reasonOf(errno);
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        why = folder.string() + (S_ISLNK(status.st_mode) ? " is a link" : " is not a folder");
        return false;
    }
    // Compared with the effective user, the one whose rights mkdir and chmod run under.
    if (status.st_uid != ::geteuid()) {
        why = folder.string() + " belongs to someone else";
        return false;
    }
    // Write bits for group or others refuse the folder outright, whereas read or enter bits alone
    // are only cleared by the chmod below.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        why = folder.string() + " may be written by others";
        return false;
    }
    // Example: mode 0755 passes the write test, then 0755 & 077 = 055 is non-zero, so chmod sets
    // 0700; a folder already at 0700 skips chmod.
    if ((status.st_mode & 077) != 0 && ::chmod(folder.c_str(), kOwnerOnly) != 0) {
        why = "cannot close " + folder.string() + " to others: " + reasonOf(errno);
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An empty value counts as unset, the same as an absent variable.
    if (value != nullptr && *value != '\0') return std::string(value);
    // Without HOME (a service, a cleaned environment) the account's own home still holds.
    if (std::string_view(name) == "HOME") {
        if (const passwd* account = ::getpwuid(::getuid()); account != nullptr && account->pw_dir != nullptr)
            return std::string(account->pw_dir);
    }
    return std::nullopt;
}

std::optional<fs::path> stateHome(Environment environment) {
    // A relative XDG_STATE_HOME is ignored and falls through to HOME rather than being taken
    // relative to the current folder.
    if (auto state = environment("XDG_STATE_HOME"); state && fs::path(*state).is_absolute()) return fs::path(*state);
    if (auto home = environment("HOME")) return fs::path(*home) / ".local" / "state";
    return std::nullopt;
}

std::string stateFolderName(const fs::path& book, bool bundled) {
    if (bundled) return "book";
    std::error_code error;
    // With an error code neither call throws; weakly_canonical resolves the part of the path that
    // exists, so two spellings of one existing folder give one name and one hash.
    fs::path full = fs::weakly_canonical(fs::absolute(book, error), error);
    // A trailing separator leaves an empty filename; the parent of /x/book/ is /x/book, the same
    // folder without it.
    if (!full.has_filename()) full = full.parent_path();  // "book/"
    std::string name = full.filename().string();
    // The filesystem root or an unusable path is named book, still followed by a hash.
    if (name.empty() || name == "." || name == "/") name = "book";
    const std::string& path = full.native();
    // CRC-32 of the native path bytes, from zlib's initial value; masked to 32 bits it prints as
    // exactly eight zero-padded hex digits.
    const uLong hash = ::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(path.data()), uInt(path.size()));
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lx", hash & 0xffffffffUL);
    return name + "-" + hex;
}

bool prepareStateFolder(const fs::path& root, const fs::path& state, bool create, std::string& why) {
    // Lantern's own folders, root first, each checked before anything is made in it (so
    // nothing is made through a link).
    std::vector<fs::path> own;
    // Collects state and each parent up to but not including root, inserting at the front so the
    // list runs root first; has_relative_path stops the walk at the filesystem root when state is
    // not under root.
    for (fs::path folder = state; folder != root && folder.has_relative_path(); folder = folder.parent_path())
        own.insert(own.begin(), folder);
    own.insert(own.begin(), root);
    size_t existing = 0;
    // existing ends as the count of leading folders present; ENOENT stops the walk, since every
    // folder below a missing one is missing too.
    for (struct stat status{}; existing < own.size(); ++existing) {
        if (::lstat(own[existing].c_str(), &status) != 0) {
            if (errno == ENOENT) break;
            why = "cannot use " + own[existing].string() + ": " + reasonOf(errno);
            return false;
        }
        if (!checkOwnFolder(own[existing], why)) return false;
    }
    if (existing == own.size()) return true;

    // What is missing is made top down, from the first folder that exists; above root
    // (the state home, ~/.local/state) links are the reader's own business.
    std::vector<fs::path> missing(own.begin() + std::ptrdiff_t(existing), own.end());
    fs::path parent = existing > 0 ? own[existing - 1] : root.parent_path();
    // Only when even root is missing: parents above it are climbed with stat, which follows links,
    // until one exists. Each missing parent joins the front of missing, and any error but ENOENT,
    // or reaching the top, fails.
    for (struct stat status{}; existing == 0 && ::stat(parent.c_str(), &status) != 0; parent = parent.parent_path()) {
        if (errno != ENOENT || !parent.has_relative_path()) {
            why = "cannot use " + parent.string() + ": " + reasonOf(errno);
            return false;
        }
        missing.insert(missing.begin(), parent);
    }
    if (!create) {
        // Nothing is made without create; it is enough that the lowest existing folder lets this
        // user add and enter entries.
        if (::access(parent.c_str(), W_OK | X_OK) == 0) return true;
        why = "cannot make a folder in " + parent.string() + ": " + reasonOf(errno);
        return false;
    }
    for (const fs::path& folder : missing) {
        // EEXIST is tolerated because another process may make the folder between the lstat walk
        // and mkdir; the check below decides whether it is usable.
        if (::mkdir(folder.c_str(), kOwnerOnly) != 0 && errno != EEXIST) {
            why = "cannot make " + folder.string() + ": " + reasonOf(errno);
            return false;
        }
    }
    // Made by us, unless someone was quicker.
    for (; existing < own.size(); ++existing) {
        // Each newly made folder is checked again with lstat, so one that was swapped for a link
        // or made by another user meanwhile is refused.
        if (!checkOwnFolder(own[existing], why)) return false;
    }
    return true;
}

}  // namespace lantern
