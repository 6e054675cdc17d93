#pragma once
// The host's file system calls that can fail on a full disk, a quota or a broken pipe,
// gathered so that tests can make any one of them fail as a real disk would.

#include <cstddef>
#include <functional>
#include <sys/types.h>

namespace lantern {

struct HostFileCalls {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<ssize_t(int fd, const void* data, size_t size, off_t offset)> pwrite;
    std::function<int(int fd)> fsync;

    // The real calls of the host.
    static const HostFileCalls& host();
};

}  // namespace lantern
