/*
 * Supplies the real host calls behind HostFileCalls, built once; each lambda passes its arguments
 * unchanged to the system call of that name.
 */
#include "host/host_file_calls.h"

#include <fcntl.h>
#include <unistd.h>

namespace lantern {

const HostFileCalls& HostFileCalls::host() {
    static const HostFileCalls calls{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
        [](int fd, const void* data, size_t size, off_t offset) { return ::pwrite(fd, data, size, offset); },
        [](int fd) { return ::fsync(fd); },
    };
    return calls;
}

}  // namespace lantern
