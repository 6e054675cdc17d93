/*
 * Writes printer lines, each ended with CR LF, to host files or a borrowed descriptor, and picks
 * the printer a user names. FilePrinter opens its file at a form's first line and closes it at
 * endForm, so fd_ is -1 between forms. Both printers write through printLineTo, which waits on a
 * full descriptor and turns a failed write's errno into the printer's error number.
 */
#include "host/file_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <string>

#include "host/command_printer.h"

namespace lantern {

// A full disk or quota is out of paper; an I/O error, a broken pipe or the file-size limit is a
// write fault; anything else is a general failure.
int printerErrorFromErrno(int hostErrno) {
    switch (hostErrno) {
    case ENOSPC:
    case EDQUOT: return printer_error::kOutOfPaper;
    case EIO:
    case EPIPE:
    case EFBIG: return printer_error::kWriteFault;
    default: return printer_error::kGeneralFailure;
    }
}

void ignoreWriteFaultSignals() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::signal(SIGPIPE, SIG_IGN);
        std::signal(SIGXFSZ, SIG_IGN);
    });
}

void awaitWritable(int fd, PrinterWait* wait) {
    pollfd device{fd, POLLOUT, 0};
    if (wait == nullptr) {
        while (::poll(&device, 1, -1) < 0 && errno == EINTR) {
        }
        return;
    }
    while (::poll(&device, 1, 0) == 0) wait->meanwhile(kPrinterPoll_ms);
}

int printLineTo(const HostFileCalls& calls, int fd, std::string_view text, PrinterWait* wait) {
    std::string line(text);
    line += "\r\n";
    struct stat before {};
    // Only a regular file is cut back after a failed write, and its size before the line is where
    // the cut goes.
    const bool regular = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
    size_t written = 0;
    while (written < line.size()) {
        const ssize_t put = calls.write(fd, line.data() + written, line.size() - written);
        if (put > 0) {
            written += size_t(put);
            continue;
        }
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            awaitWritable(fd, wait);
            continue;
        }
        // A write that takes no bytes counts as an I/O error, so a write fault.
        const int hostError = put == 0 ? EIO : errno;
        // Cut a partial line back off the file, unless someone else wrote after it.
        struct stat after {};
        // Example: a 100-byte file takes 5 bytes of a 12-byte line, then a write fails; at 105
        // bytes it is truncated back to 100, at any other size it is left alone.
        if (regular && written > 0 && ::fstat(fd, &after) == 0 &&
            after.st_size == before.st_size + off_t(written))
            static_cast<void>(::ftruncate(fd, before.st_size));
        return printerErrorFromErrno(hostError);
    }
    return 0;
}

FilePrinter::FilePrinter(std::filesystem::path file, PrinterFile kind, const HostFileCalls& calls)
    : path_(std::move(file)), kind_(kind), calls_(calls) {}

FilePrinter::~FilePrinter() { endForm(); }

// Opened without blocking, so that a FIFO nobody reads is "not ready" at once instead of
// a hang; its writes then wait as any busy device's do.
int FilePrinter::open() {
    ignoreWriteFaultSignals();
    int flags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (kind_ == PrinterFile::Printout) flags |= O_NOFOLLOW;
    const int fd = calls_.open(path_.c_str(), flags, 0600);
    if (fd < 0) return printer_error::kNotReady;
    struct stat status {};
    // A hard link (more than one name) or anything but a regular file is refused, so the printout
    // never writes into another file.
    if (kind_ == PrinterFile::Printout &&
        (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1)) {
        ::close(fd);
        return printer_error::kNotReady;
    }
    fd_ = fd;
    return 0;
}

int FilePrinter::printLine(std::string_view text) {
    if (fd_ < 0) {
        if (const int error = open(); error != 0) return error;
    }
    return printLineTo(calls_, fd_, text, wait_);
}

int FilePrinter::endForm() {
    if (fd_ < 0) return 0;
    const int closed = ::close(fd_);
    fd_ = -1;
    // fd_ is cleared whatever close returns, and an interrupted close counts as success.
    return closed == 0 || errno == EINTR ? 0 : printerErrorFromErrno(errno);
}

DescriptorPrinter::DescriptorPrinter(int fd, const HostFileCalls& calls) : fd_(fd), calls_(calls) {}

int DescriptorPrinter::printLine(std::string_view text) {
    ignoreWriteFaultSignals();
    return printLineTo(calls_, fd_, text);
}

std::unique_ptr<Printer> openPrinterTarget(std::string_view target, const std::filesystem::path& defaultFolder) {
    if (target.empty()) return std::make_unique<FilePrinter>(defaultFolder / "LPT1");
    if (target == "-") return std::make_unique<DescriptorPrinter>(STDOUT_FILENO);
    if (target.front() == '|') return std::make_unique<CommandPrinter>(std::string(target.substr(1)));
    return std::make_unique<FilePrinter>(std::filesystem::path(std::string(target)), PrinterFile::Named);
}

}  // namespace lantern
