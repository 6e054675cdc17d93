#include "authoring/file_rewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lantern {

namespace fs = std::filesystem;

namespace {

// The side file, its folder's entry made durable too, so the rename outlives a crash.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path rewriteTarget(const fs::path& file, std::string& reason) {
    std::error_code error;
    fs::path target = fs::canonical(file, error);
    if (error) reason = error.message();
    return target;
}

bool liesInside(const fs::path& target, const fs::path& folder) {
    std::string ignored;
    const fs::path inside = rewriteTarget(folder, ignored);
    if (inside.empty()) return false;
    const fs::path relative = target.lexically_relative(inside);
    return !relative.empty() && *relative.begin() != "..";
}

std::string rewriteKeepingMode(const fs::path& target, std::string_view bytes) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) return std::strerror(errno);
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    // A read-only file stays as its owner made it (rename over it would not ask).
    if (::access(target.c_str(), W_OK) != 0) return std::strerror(errno);

    const fs::path folder = target.parent_path();
    const std::string sideBase = "." + target.filename().string() + "." + std::to_string(::getpid()) + "-";
    fs::path side;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        side = folder / (sideBase + std::to_string(attempt) + ".new");
        fd = ::open(side.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return std::strerror(errno);
    // The owner first: changing it clears the set-user and set-group bits the mode then restores.
    if (::fchown(fd, status.st_uid, status.st_gid) != 0) {
        // Another's file in a folder this user may write: it becomes this user's, mode kept.
    }
    // stdio writes it all (a short write is carried on, an interrupted one retried).
    std::FILE* const sideFile = ::fdopen(fd, "wb");
    if (sideFile == nullptr) {
        const int failure = errno;
        ::close(fd);
        ::unlink(side.c_str());
        return std::strerror(failure);
    }
    bool written = ::fchmod(fd, status.st_mode & 07777) == 0 &&
                   std::fwrite(bytes.data(), 1, bytes.size(), sideFile) == bytes.size() && std::fflush(sideFile) == 0 &&
                   ::fsync(fd) == 0;
    int failure = written ? 0 : errno;
    if (std::fclose(sideFile) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (written && ::rename(side.c_str(), target.c_str()) != 0) {
        written = false;
        failure = errno;
    }
    if (!written) {
        ::unlink(side.c_str());
        return std::strerror(failure);
    }
    syncFolder(folder);
    return {};
}

}  // namespace lantern
