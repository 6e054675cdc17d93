/*
 * Closes a descriptor it holds at destruction or move assignment; release hands it out and leaves
 * -1, so it is closed once.
 */
#include "publishing/owned_fd.h"

#include <unistd.h>

namespace lantern {

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

OwnedFd::~OwnedFd() {
    if (fd_ >= 0) ::close(fd_);
}

int OwnedFd::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

}  // namespace lantern
