#pragma once
// Printers on the host: a file (LPT1 in the book's folder by default), standard output,
// or a command that reads each form on its standard input. A line reaches the device
// whole or not at all: a partial write to a file is cut back, so the next line starts on
// a line of its own. Broken pipes and the file-size limit are errors, not the end of the
// program (SIGPIPE and SIGXFSZ are ignored once a printer is used).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/host_file_calls.h"
#include "platform/printer.h"

namespace lantern {

// The printer's error number for a host errno of a failed write.
int printerErrorFromErrno(int hostErrno);

// How long a printer lets the program go on between looks at a busy device.
inline constexpr uint32_t kPrinterPoll_ms = 20;

// Until fd takes more bytes (or has failed, which the next write tells): blocking when
// wait is nullptr, else through wait.
void awaitWritable(int fd, PrinterWait* wait);

// Writes text and CR LF to fd; 0 or the printer's error number. A descriptor that would
// block (non-blocking, full) is waited for as awaitWritable does.
int printLineTo(const HostFileCalls& calls, int fd, std::string_view text, PrinterWait* wait = nullptr);

// What a printer file may be.
enum class PrinterFile {
    // LPT1 beside the bookmark, in a folder that may come from anyone (a book from an
    // archive): a regular file with no other name, never opened through a link. Anything
    // else (a link, a FIFO, a device, a hard link) is "not ready".
    Printout,
    // A file the user named with --printer: links are followed and a device or a FIFO
    // will do; a FIFO that nobody reads is "not ready" at once.
    Named,
};

// Lines appended to a file that is opened by its name for each form, so a printout that
// was removed or replaced meanwhile is created again. It is created readable by its owner
// only: the order form holds a name, an address and a telephone number.
class FilePrinter : public Printer {
public:
    explicit FilePrinter(std::filesystem::path file, PrinterFile kind = PrinterFile::Printout,
                         const HostFileCalls& calls = HostFileCalls::host());
    ~FilePrinter() override;
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    int printLine(std::string_view text) override;
    int endForm() override;
    void waitThrough(PrinterWait* wait) override { wait_ = wait; }

private:
    int open();

    std::filesystem::path path_;
    PrinterFile kind_;
    HostFileCalls calls_;
    PrinterWait* wait_ = nullptr;
    int fd_ = -1;
};

// Lines written to an open descriptor the printer does not own (standard output).
class DescriptorPrinter : public Printer {
public:
    explicit DescriptorPrinter(int fd, const HostFileCalls& calls = HostFileCalls::host());
    int printLine(std::string_view text) override;

private:
    int fd_;
    HostFileCalls calls_;
};

// The printer a user names: "-" standard output, "|COMMAND" a command run for each form,
// anything else a file path (PrinterFile::Named); empty: LPT1 in defaultFolder
// (PrinterFile::Printout).
std::unique_ptr<Printer> openPrinterTarget(std::string_view target, const std::filesystem::path& defaultFolder);

// Makes failed writes errors instead of signals that end the program.
void ignoreWriteFaultSignals();

}  // namespace lantern
