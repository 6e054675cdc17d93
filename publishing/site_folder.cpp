/*
 * Writes a site's files through directory descriptors, so every name is resolved beneath an open
 * folder. open and subfolder make the folders and refuse to go through a link. copyFile and
 * writeFile each hand replaceWith a fill that writes into a new side file. replaceWith then closes
 * that file and renames it over the name, or removes it on failure.
 */
#include "publishing/site_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace lantern {

namespace fs = std::filesystem;

namespace {

// O_NOFOLLOW makes a link as the last name fail, which subfolder relies on.
constexpr int kFolderOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::string cannot(const char* what, const fs::path& file, int reason) {
    return std::string("cannot ") + what + " '" + file.string() + "': " + std::strerror(reason);
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        // Interrupted before writing anything, it writes again.
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write of 0 bytes sets no errno; EIO gives the caller's message a reason and ends
            // what could loop forever.
            if (put == 0) errno = EIO;
            return false;
        }
        data += put;
        // A partial write moves on: 100 bytes, 60 written, then the other 40.
        size -= size_t(put);
    }
    return true;
}

}  // namespace

std::optional<SiteFolder> SiteFolder::open(const fs::path& path, std::string& error) {
    // "site/" and "site/." would name what a link "site" leads to: the folder is "site".
    std::string named = path.lexically_normal().string();
    while (named.size() > 1 && named.back() == '/') named.pop_back();
    struct stat status {};
    // lstat does not follow the link; when it fails, for a missing folder, the folder is made
    // below.
    if (::lstat(named.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        error = "'" + named + "' is a symbolic link; publish to the folder itself";
        return std::nullopt;
    }
    std::error_code made;
    fs::create_directories(named, made);
    OwnedFd fd(::open(named.c_str(), kFolderOpenFlags));
    if (!fd) {
        // The failure of create_directories is the more telling reason when the open fails after
        // it.
        error = cannot("write", named, made ? made.value() : errno);
        return std::nullopt;
    }
    return SiteFolder(std::move(fd), path);
}

std::optional<SiteFolder> SiteFolder::subfolder(const std::string& name, bool& replacedLink, std::string& error) const {
    replacedLink = false;
    const fs::path label = path_ / name;
    // EEXIST passes whatever holds the name, and the open decides.
    if (::mkdirat(fd_.get(), name.c_str(), 0777) != 0 && errno != EEXIST) {
        error = cannot("write", label, errno);
        return std::nullopt;
    }
    OwnedFd fd(::openat(fd_.get(), name.c_str(), kFolderOpenFlags));
    struct stat status {};
    // Only a link is replaced; a plain file under the name fails with an error.
    if (!fd && ::fstatat(fd_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)) {
        // Unlinking removes the link itself, never what it leads to.
        if (::unlinkat(fd_.get(), name.c_str(), 0) == 0 && ::mkdirat(fd_.get(), name.c_str(), 0777) == 0) {
            replacedLink = true;
            fd = OwnedFd(::openat(fd_.get(), name.c_str(), kFolderOpenFlags));
        }
    }
    if (!fd) {
        error = cannot("write", label, errno);
        return std::nullopt;
    }
    return SiteFolder(std::move(fd), label);
}

template <typename Fill>
bool SiteFolder::replaceWith(const std::string& name, Fill fill, std::string& error) const {
    const fs::path label = path_ / name;
    // Hidden, so a server's listing does not show one a killed run left behind.
    const std::string sideBase = "." + name + "." + std::to_string(::getpid()) + "-";
    std::string side;
    OwnedFd fd;
    for (int attempt = 0; !fd && attempt < 100; ++attempt) {
        side = sideBase + std::to_string(attempt) + ".new";
        // O_EXCL with O_NOFOLLOW never opens an existing file or a link; 0666 is narrowed by the
        // umask.
        fd = OwnedFd(::openat(fd_.get(), side.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        // Only a taken name tries the next number, at most 100.
        if (!fd && errno != EEXIST) break;
    }
    if (!fd) {
        error = cannot("write", label, errno);
        return false;
    }
    bool written = fill(fd.get(), label, error);
    // Some write errors are reported only at close.
    if (written && ::close(fd.release()) != 0) {
        written = false;
        error = cannot("write", label, errno);
    }
    // The rename replaces whatever is under name, a link too, in one step within the folder.
    if (written && ::renameat(fd_.get(), side.c_str(), fd_.get(), name.c_str()) != 0) {
        written = false;
        error = cannot("write", label, errno);
    }
    // The side file goes on every failure; an fd still held is closed when it goes.
    if (!written) ::unlinkat(fd_.get(), side.c_str(), 0);
    return written;
}

bool SiteFolder::copyFile(const std::string& name, int source, const fs::path& sourceLabel, std::string& error,
                          const std::function<void(const char*, size_t)>& copied) const {
    return replaceWith(
        name,
        [&](int fd, const fs::path& label, std::string& failure) {
            char buffer[64 * 1024];
            for (;;) {
                // Reads on from source's current offset.
                const ssize_t got = ::read(source, buffer, sizeof buffer);
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) {
                    failure = cannot("read", sourceLabel, errno);
                    return false;
                }
                // A read of 0 is the end of the source.
                if (got == 0) return true;
                // The chunk is given to copied before it is written.
                if (copied) copied(buffer, size_t(got));
                if (!writeAll(fd, buffer, size_t(got))) {
                    failure = cannot("write", label, errno);
                    return false;
                }
            }
        },
        error);
}

bool SiteFolder::writeFile(const std::string& name, std::string_view bytes, std::string& error) const {
    return replaceWith(
        name,
        [&](int fd, const fs::path& label, std::string& failure) {
            if (writeAll(fd, bytes.data(), bytes.size())) return true;
            failure = cannot("write", label, errno);
            return false;
        },
        error);
}

}  // namespace lantern
