/*
 * Reads and replaces files in one host folder through POSIX calls, turning each errno into a PC
 * error number with a default chosen by the call at hand. A reader owns its descriptor and closes
 * it when destroyed. A replacement is written beside the target and then renamed over it, so the
 * old file stays whole until the new one is.
 */
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace lantern {

// Errors with no PC match become otherwise, which each caller picks: 100 for reads, 5 for opening,
// 101 for replacing.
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

class FdReader : public ByteReader {
public:
    explicit FdReader(int fd) : fd_(fd) {}
    ~FdReader() override { ::close(fd_); }
    FdReader(const FdReader&) = delete;
    FdReader& operator=(const FdReader&) = delete;

    size_t read(uint8_t* buffer, size_t size, int& error) override {
        for (;;) {
            ssize_t got = ::read(fd_, buffer, size);
            if (got >= 0) return size_t(got);
            // A read interrupted by a signal is repeated rather than reported.
            if (errno == EINTR) continue;
            error = pcErrorFromErrno(errno, pc_error::kDiskReadError);
            return 0;
        }
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        // A write of no bytes counts as failure, so the loop cannot spin forever.
        if (put <= 0) return false;
        bytes.remove_prefix(size_t(put));
    }
    return true;
}

}  // namespace

DirectoryFiles::DirectoryFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::unique_ptr<ByteReader> DirectoryFiles::openForReading(std::string_view name, int& error) {
    const std::string path = (folder_ / std::string(name)).string();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = pcErrorFromErrno(errno, pc_error::kAccessDenied);
        return nullptr;
    }
    return std::make_unique<FdReader>(fd);
}

int DirectoryFiles::replaceWhole(std::string_view name, std::string_view bytes) {
    const std::filesystem::path target = folder_ / std::string(name);
    // A read-only file is not replaced, as the PC would refuse to create over it. (root
    // may write anyway, as it may on the host.)
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        return pc_error::kAccessDenied;
    // The bytes first go to the name with ".new" added, in the same folder, so the rename stays
    // within one file system.
    const std::string temporary = target.string() + ".new";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return pcErrorFromErrno(errno, pc_error::kAccessDenied);
    // fsync makes the bytes reach the disk before the new file takes the target's name; POSIX
    // rename then swaps the two in one step.
    bool whole = writeAll(fd, bytes) && ::fsync(fd) == 0;
    whole = (::close(fd) == 0) && whole;
    if (!whole || std::rename(temporary.c_str(), target.c_str()) != 0) {
        // errno is read before remove, which could overwrite it.
        int error = pcErrorFromErrno(errno, pc_error::kDiskWriteError);
        std::remove(temporary.c_str());
        return error == 0 ? pc_error::kDiskWriteError : error;
    }
    return 0;
}

}  // namespace lantern
