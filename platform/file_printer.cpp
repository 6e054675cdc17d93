/*
 * Appends printed lines to a host file that is opened at the first line. Each line is ended by CR
 * LF and flushed at once, and host failures are reported as the PC's printer error numbers.
 */
#include "platform/file_printer.h"

#include <cerrno>
#include <string>

namespace lantern {

namespace {
constexpr int kDeviceNotReady = 152;
constexpr int kOutOfPaper = 159;
constexpr int kWriteFault = 160;
constexpr int kGeneralFailure = 162;
}  // namespace

FilePrinter::FilePrinter(std::filesystem::path file) : path_(std::move(file)) {}

FilePrinter::~FilePrinter() {
    if (file_ != nullptr) std::fclose(file_);
}

int FilePrinter::printLine(std::string_view text) {
    if (file_ == nullptr) {
        file_ = std::fopen(path_.c_str(), "ab");
        // The file stays closed after a failed open, so the next line tries again.
        if (file_ == nullptr) return kDeviceNotReady;
    }
    std::string line(text);
    line += "\r\n";
    // errno is cleared so that a failure without an error number of its own falls to the general
    // failure, not to an older value.
    errno = 0;
    bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
    written = std::fflush(file_) == 0 && written;
    if (written) return 0;
    const int hostError = errno;
    std::clearerr(file_);
    if (hostError == ENOSPC) return kOutOfPaper;
    if (hostError == EIO) return kWriteFault;
    return kGeneralFailure;
}

}  // namespace lantern
