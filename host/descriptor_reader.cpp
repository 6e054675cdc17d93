/*
 * Reads through a descriptor the reader owns and closes when destroyed; a failed read gives zero
 * bytes, the PC's error number and the host's words for it.
 */
#include "host/descriptor_reader.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "host/directory_files.h"

namespace lantern {

DescriptorReader::~DescriptorReader() { ::close(fd_); }

size_t DescriptorReader::read(uint8_t* buffer, size_t size, int& error) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        // End of file comes back as zero bytes with error left unset.
        if (got >= 0) return size_t(got);
        if (errno == EINTR) continue;
        reason_ = std::strerror(errno);
        error = pcErrorFromErrno(errno, pc_error::kDiskReadError);
        return 0;
    }
}

}  // namespace lantern
