#include "host/file_printer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "host/command_printer.h"
#include "platform/halt.h"
#include "support/scratch_folder.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;

using PrinterTargets = ScratchFolder;

int printForm(Printer& printer, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) {
        if (const int error = printer.printLine(line); error != 0) return error;
    }
    return printer.endForm();
}

// The printer is opened by its name for each form: a printout removed or replaced after
// a form (printed with lp, say) is created again for the next.
TEST_F(PrinterTargets, EachFormOpensTheFileByItsName) {
    FilePrinter printer(folder_ / "LPT1");
    ASSERT_EQ(printForm(printer, {"one", "two"}), 0);
    EXPECT_EQ(read("LPT1"), "one\r\ntwo\r\n");
    fs::remove(folder_ / "LPT1");
    ASSERT_EQ(printForm(printer, {"three"}), 0);
    EXPECT_EQ(read("LPT1"), "three\r\n");
    fs::rename(folder_ / "LPT1", folder_ / "printed");
    ASSERT_EQ(printForm(printer, {"four"}), 0);
    EXPECT_EQ(read("LPT1"), "four\r\n");
    EXPECT_EQ(read("printed"), "three\r\n");
}

// Writes whose first call fails with error.
HostFileCalls firstWriteFails(int error) {
    HostFileCalls host = HostFileCalls::host();
    auto failed = std::make_shared<bool>(false);
    host.write = [=](int fd, const void* data, size_t size) -> ssize_t {
        if (*failed) return HostFileCalls::host().write(fd, data, size);
        *failed = true;
        errno = error;
        return -1;
    };
    return host;
}

TEST_F(PrinterTargets, HostErrorsBecomeThePrintersErrorNumbersAndAnInterruptedWriteIsRetried) {
    const std::pair<int, int> cases[] = {{ENOSPC, 159}, {EDQUOT, 159}, {EIO, 160}, {EPIPE, 160},
                                         {EFBIG, 160},  {EINVAL, 162}, {EINTR, 0}};
    for (const auto& [hostError, printerError] : cases) {
        fs::remove(folder_ / "LPT1");
        FilePrinter printer(folder_ / "LPT1", PrinterFile::Printout, firstWriteFails(hostError));
        EXPECT_EQ(printer.printLine("line"), printerError) << hostError;
        EXPECT_EQ(read("LPT1"), printerError == 0 ? "line\r\n" : "") << hostError;
    }
    EXPECT_EQ(FilePrinter(folder_ / "no" / "LPT1").printLine("x"), printer_error::kNotReady);
}

// A small disk that takes what room it has left, then refuses with ENOSPC.
struct SmallDisk {
    size_t bytesLeft = 0;
    HostFileCalls calls() {
        HostFileCalls host = HostFileCalls::host();
        host.write = [this](int fd, const void* data, size_t size) -> ssize_t {
            if (bytesLeft == 0) return errno = ENOSPC, -1;
            const ssize_t put = HostFileCalls::host().write(fd, data, std::min(size, bytesLeft));
            if (put > 0) bytesLeft -= size_t(put);
            return put;
        };
        return host;
    }
};

// A full disk that takes part of a line: the part is cut back off, so the file holds
// whole lines only and the next form starts on a line of its own.
TEST_F(PrinterTargets, APartlyWrittenLineIsCutBack) {
    SmallDisk disk{7 + 3};
    FilePrinter printer(folder_ / "LPT1", PrinterFile::Printout, disk.calls());
    EXPECT_EQ(printer.printLine("first"), 0);
    EXPECT_EQ(printer.printLine("second"), printer_error::kOutOfPaper);
    EXPECT_EQ(read("LPT1"), "first\r\n");
    ASSERT_EQ(printer.endForm(), 0);
    disk.bytesLeft = 100;
    ASSERT_EQ(printForm(printer, {"third"}), 0);
    EXPECT_EQ(read("LPT1"), "first\r\nthird\r\n");
}

// Runs body in a child process and returns its exit code (-signal when killed).
template <typename Body>
int inChild(Body body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// A printer FIFO whose reader goes away, and a file at the size limit: write faults the
// program reports, not signals that kill it.
TEST_F(PrinterTargets, ABrokenPipeAndTheFileSizeLimitAreWriteFaults) {
    const fs::path fifo = folder_ / "LPT1";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(inChild([&] {
                  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
                  FilePrinter printer(fifo, PrinterFile::Named);
                  if (printer.printLine("first") != 0) return 1;
                  ::close(reader);
                  return printer.printLine("second");
              }),
              printer_error::kWriteFault);

    const fs::path file = folder_ / "limited";
    EXPECT_EQ(inChild([&] {
                  const rlimit limit{100, 100};
                  ::setrlimit(RLIMIT_FSIZE, &limit);
                  FilePrinter printer(file);
                  for (;;) {
                      if (const int error = printer.printLine("0123456789abcdef"); error != 0) return error;
                  }
              }),
              printer_error::kWriteFault);
    EXPECT_EQ(fs::file_size(file), 90u);  // five whole lines of 18 bytes
}

TEST_F(PrinterTargets, ACommandGetsEachFormOnItsInputAndGivesTheSameBytesAsTheFile) {
    const std::string out = (folder_ / "out.txt").string();
    CommandPrinter command("cat > '" + out + "'");
    FilePrinter file(folder_ / "LPT1");
    for (Printer* printer : {static_cast<Printer*>(&command), static_cast<Printer*>(&file)})
        ASSERT_EQ(printForm(*printer, {"  Order form", "", "  Jo"}), 0);
    EXPECT_EQ(read("out.txt"), read("LPT1"));
    EXPECT_EQ(read("out.txt"), "  Order form\r\n\r\n  Jo\r\n");
    // Each form is a job of its own: the command runs again for the next one.
    CommandPrinter appending("tee -a " + out);
    ASSERT_EQ(printForm(appending, {"second"}), 0);
    EXPECT_TRUE(read("out.txt").ends_with("  Jo\r\nsecond\r\n"));
}

TEST_F(PrinterTargets, ACommandThatCannotRunOrFailsGivesThePrintersErrorNumbers) {
    // Not there: at the first line when started directly, at the latest when the form ends
    // when a shell runs it.
    EXPECT_EQ(CommandPrinter("lantern-no-such-printer -d x").printLine("x"), printer_error::kNotReady);
    EXPECT_EQ(printForm(*std::make_unique<CommandPrinter>("lantern-no-such-printer > /dev/null"), {"x"}),
              printer_error::kNotReady);
    EXPECT_EQ(printForm(*std::make_unique<CommandPrinter>("sh -c 'cat >/dev/null; exit 3'"), {"x"}),
              printer_error::kWriteFault);
    // A command that goes away before the form is through: a write fault, not a signal.
    EXPECT_EQ(inChild([] {
                  CommandPrinter printer("true");
                  const std::string line(4000, 'x');
                  for (int i = 0; i < 100; ++i) {
                      if (const int error = printer.printLine(line); error != 0) return error;
                  }
                  return printer.endForm();
              }),
              printer_error::kWriteFault);
}

// LPT1 beside the bookmark is a regular file of its own: a link (a book from an archive
// may aim it at ~/.bashrc), a FIFO, read or not (a hang for ever, once), a device or a
// hard link is "not ready" at once, and nothing is written anywhere. A file the user
// names is taken as named.
TEST_F(PrinterTargets, ThePrintoutIsNeverALinkOrASpecialFile) {
    write("victim", "precious\n");
    fs::create_directory(folder_ / "book");
    const fs::path lpt1 = folder_ / "book" / "LPT1";
    int reader = -1;
    const std::pair<std::string, std::function<void()>> cases[] = {
        {"link", [&] { fs::create_symlink("../victim", lpt1); }},
        {"dangling link", [&] { fs::create_symlink("../created", lpt1); }},
        {"device", [&] { fs::create_symlink("/dev/null", lpt1); }},
        {"fifo", [&] { ::mkfifo(lpt1.c_str(), 0600); }},
        {"fifo with a reader",
         [&] {
             ::mkfifo(lpt1.c_str(), 0600);
             reader = ::open(lpt1.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
         }},
        {"hard link", [&] { fs::create_hard_link(folder_ / "victim", lpt1); }},
    };
    for (const auto& [what, make] : cases) {
        fs::remove(lpt1);
        make();
        FilePrinter printer(lpt1);
        EXPECT_EQ(printer.printLine("  Jo Smith"), printer_error::kNotReady) << what;
        EXPECT_EQ(read("victim"), "precious\n") << what;
        EXPECT_FALSE(fs::exists(folder_ / "created")) << what;
    }
    ::close(reader);

    fs::create_symlink("victim", folder_ / "named");
    EXPECT_EQ(printForm(*std::make_unique<FilePrinter>(folder_ / "named", PrinterFile::Named), {"x"}), 0);
    EXPECT_EQ(read("victim"), "precious\nx\r\n");

    // A printout holds a name, an address and a telephone number: its owner's alone.
    fs::remove(lpt1);
    const mode_t umask = ::umask(0);
    EXPECT_EQ(printForm(*std::make_unique<FilePrinter>(lpt1), {"x"}), 0);
    ::umask(umask);
    EXPECT_EQ(fs::status(lpt1).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// The real-time PC's wait: time passes, and after endAfter waits the reader closes the
// window, which ends the program with its Halt.
struct ClosingWait : PrinterWait {
    explicit ClosingWait(int endAfter = 1 << 30) : endAfter(endAfter) {}
    int waits = 0;
    int endAfter;
    void meanwhile(uint32_t wait_ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
        if (++waits == endAfter) throw Halt{255, "^C"};
    }
};

// Gone, or a zombie that init has yet to reap: a process that runs no more.
bool runsNoMore(pid_t pid) {
    for (int tries = 0; tries < 250; ++tries) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string pidField, name, state;
        if (!(stat >> pidField >> name >> state) || state == "Z") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

pid_t pidIn(const fs::path& file) {
    for (int tries = 0; tries < 250 && fs::file_size(file) == 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pid_t pid = -1;
    std::ifstream(file) >> pid;
    return pid;
}

// A command that does not end, or does not read, keeps the program waiting only through
// the printer's wait, which a closed window ends; the command and the rest of its process
// group are then ended with the printer.
TEST_F(PrinterTargets, ACommandThatHangsIsWaitedForThroughTheHostAndEndedWithItsGroup) {
    const std::string pidFile = (folder_ / "pid").string();
    write("pid", "");
    pid_t background = -1;
    {
        ClosingWait wait(5);
        CommandPrinter printer("sleep 30 & echo $! > " + pidFile + "; exec sleep 30");
        printer.waitThrough(&wait);
        EXPECT_THROW(printForm(printer, {"  Order form", "  Jo"}), Halt);
        EXPECT_EQ(wait.waits, 5);
        background = pidIn(folder_ / "pid");
        ASSERT_GT(background, 0);
    }
    EXPECT_TRUE(runsNoMore(background));

    // More than a pipe holds, to a command that never reads: the write waits, not the program.
    {
        ClosingWait wait(5);
        CommandPrinter printer("sleep 30");
        printer.waitThrough(&wait);
        const std::string line(4000, 'x');
        EXPECT_THROW(for (int i = 0; i < 100; ++i) printer.printLine(line), Halt);
        EXPECT_EQ(wait.waits, 5);
    }

    // Waited for through the host, a command still gives the printer's error numbers.
    ClosingWait patient;
    for (const auto& [command, error] : {std::pair{"sh -c 'cat >/dev/null; exit 3'", printer_error::kWriteFault},
                                         std::pair{"lantern-no-such-printer > /dev/null", printer_error::kNotReady},
                                         std::pair{"sh -c 'sleep 0.2; cat >/dev/null'", 0}}) {
        CommandPrinter printer(command);
        printer.waitThrough(&patient);
        EXPECT_EQ(printForm(printer, {"x"}), error) << command;
    }
    EXPECT_GT(patient.waits, 0);
}

// A print command inherits no descriptor but its standard ones, close-on-exec or not.
TEST_F(PrinterTargets, ACommandInheritsOnlyItsStandardDescriptors) {
    const int inherited = ::open((folder_ / "secret").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(inherited, 0);
    CommandPrinter printer("ls -l /proc/self/fd/ > '" + (folder_ / "fds").string() + "'");
    EXPECT_EQ(printForm(printer, {"x"}), 0);
    ::close(inherited);
    const std::string listing = read("fds");
    EXPECT_NE(listing.find("pipe:"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("secret"), std::string::npos) << listing;
}

}  // namespace
}  // namespace lantern::testing
