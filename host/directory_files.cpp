#include "host/directory_files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "host/descriptor_reader.h"

namespace lantern {

int pcErrorFromErrno(int hostErrno, int otherwise) {
    switch (hostErrno) {
    case ENOENT: return pc_error::kFileNotFound;
    case ENOTDIR: return pc_error::kPathNotFound;
    case EMFILE:
    case ENFILE: return pc_error::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return pc_error::kAccessDenied;
    default: return otherwise;
    }
}

namespace {

bool writeAll(const HostFileCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = calls.write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(size_t(put));
    }
    return true;
}

// Side files are named "NAME.PID-N.new": unique to the process and to each replacement.
constexpr std::string_view kSideSuffix = ".new";

std::string sideFileName(std::string_view name) {
    static std::atomic<unsigned> serial{0};
    return std::string(name) + "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) +
           std::string(kSideSuffix);
}

// The process that wrote the side file entry, when entry is one of name's side files.
std::optional<pid_t> sideFileWriter(std::string_view entry, std::string_view name) {
    if (entry.size() <= name.size() + 1 + kSideSuffix.size() || entry.substr(0, name.size()) != name ||
        entry[name.size()] != '.' || !entry.ends_with(kSideSuffix))
        return std::nullopt;
    entry.remove_prefix(name.size() + 1);
    entry.remove_suffix(kSideSuffix.size());
    const size_t dash = entry.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 9) return std::nullopt;
    pid_t pid = 0;
    for (char c : entry.substr(0, dash)) {
        if (c < '0' || c > '9') return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// Removes the side files of runs that ended before renaming them (killed, or the machine
// went down), and "NAME.new" of earlier versions, which used one shared side name.
// Unlinking never follows a link, so a planted one is removed, not its target.
void removeStaleSideFiles(const std::filesystem::path& folder, std::string_view name) {
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) return;
    const std::string sharedSideName = std::string(name) + std::string(kSideSuffix);
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view entryName = entry->d_name;
        bool stale = entryName == sharedSideName;
        if (const std::optional<pid_t> writer = sideFileWriter(entryName, name))
            stale = *writer != ::getpid() && ::kill(*writer, 0) != 0 && errno == ESRCH;
        if (stale) ::unlinkat(::dirfd(directory), entry->d_name, 0);
    }
    ::closedir(directory);
}

// Rewrites an existing regular file in place with bytes that fit in the blocks it already
// holds, so a full disk cannot refuse them; on a short write the old bytes are put back.
// Returns 0 or an errno.
int rewriteInPlace(const HostFileCalls& calls, const std::string& path, std::string_view bytes) {
    const int fd = calls.open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) return errno;
    struct stat status {};
    int error = 0;
    if (::fstat(fd, &status) != 0) error = errno;
    else if (!S_ISREG(status.st_mode) || status.st_nlink != 1) error = EACCES;  // no file of another name
    else if (bytes.size() > uint64_t(status.st_blocks) * 512) error = ENOSPC;
    std::string old(bytes.size(), '\0');
    ssize_t oldSize = 0;
    if (error == 0) oldSize = ::pread(fd, old.data(), old.size(), 0);
    if (error == 0 && oldSize < 0) error = errno;
    if (error == 0) {
        ssize_t put;
        do put = calls.pwrite(fd, bytes.data(), bytes.size(), 0);
        while (put < 0 && errno == EINTR);
        if (put != ssize_t(bytes.size())) {
            error = put < 0 ? errno : ENOSPC;
            if (put > 0) calls.pwrite(fd, old.data(), size_t(std::min(put, oldSize)), 0);
        } else if (::ftruncate(fd, off_t(bytes.size())) != 0 || calls.fsync(fd) != 0) {
            // The new line is there; a longer old file keeps a tail after its line end,
            // which a reader of the first line never sees.
        }
    }
    ::close(fd);
    return error;
}

}  // namespace

DirectoryFiles::DirectoryFiles(std::filesystem::path folder, const HostFileCalls& calls, FolderRules rules)
    : folder_(std::move(folder)), calls_(calls), rules_(rules) {}

std::unique_ptr<ByteReader> DirectoryFiles::openForReading(std::string_view name, int& error) {
    const std::string path = (folder_ / std::string(name)).string();
    // Without blocking: a FIFO opens at once (and is then refused) instead of waiting for
    // a writer. On a regular file the flag changes nothing.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (rules_.followLinks ? 0 : O_NOFOLLOW);
    const int fd = calls_.open(path.c_str(), flags, 0);
    if (fd < 0) {
        error = pcErrorFromErrno(errno, pc_error::kAccessDenied);
        return nullptr;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = pc_error::kAccessDenied;
        return nullptr;
    }
    return std::make_unique<DescriptorReader>(fd);
}

int DirectoryFiles::replaceWhole(std::string_view name, std::string_view bytes) {
    const std::string target = (folder_ / std::string(name)).string();
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    // Only a file or a link is replaced: a folder, a FIFO or a device under the name is
    // someone's doing, and left alone.
    if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) return pc_error::kAccessDenied;
    // A read-only file is not replaced, as the PC would refuse to create over it. (root
    // may write anyway, as it may on the host.)
    if (exists && S_ISREG(old.st_mode) && ::access(target.c_str(), W_OK) != 0) return pc_error::kAccessDenied;
    removeStaleSideFiles(folder_, name);

    const std::string side = (folder_ / sideFileName(name)).string();
    int hostError = 0;
    const int fd = calls_.open(side.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, rules_.newFileMode);
    if (fd >= 0) {
        bool whole = writeAll(calls_, fd, bytes) && calls_.fsync(fd) == 0;
        if (!whole) hostError = errno;
        if (::close(fd) != 0 && whole) {
            whole = false;
            hostError = errno;
        }
        if (whole && std::rename(side.c_str(), target.c_str()) == 0) return 0;
        if (whole) hostError = errno;
        ::unlink(side.c_str());
    } else {
        hostError = errno;
    }
    if (exists && S_ISREG(old.st_mode) && rewriteInPlace(calls_, target, bytes) == 0) return 0;
    return pcErrorFromErrno(hostError, pc_error::kDiskWriteError);
}

}  // namespace lantern
