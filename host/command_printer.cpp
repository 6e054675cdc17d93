#include "host/command_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string_view>
#include <thread>
#include <vector>

#include "host/file_printer.h"

extern char** environ;

namespace lantern {

namespace {

bool needsShell(std::string_view command) {
    return command.find_first_of("|&;<>()$`\\\"'*?[]#~=%{}!\n") != std::string_view::npos;
}

std::vector<std::string> words(std::string_view command) {
    std::vector<std::string> result;
    size_t i = 0;
    while (i < command.size()) {
        while (i < command.size() && (command[i] == ' ' || command[i] == '\t')) ++i;
        size_t end = i;
        while (end < command.size() && command[end] != ' ' && command[end] != '\t') ++end;
        if (end > i) result.emplace_back(command.substr(i, end - i));
        i = end;
    }
    return result;
}

// How long a command that was told to end (SIGTERM) may take before it is killed.
constexpr int kTermGrace_ms = 1000;

}  // namespace

CommandPrinter::CommandPrinter(std::string command, const HostFileCalls& calls)
    : command_(std::move(command)), calls_(calls) {}

CommandPrinter::~CommandPrinter() {
    if (child_ >= 0) endCommand();
}

int CommandPrinter::start() {
    ignoreWriteFaultSignals();
    std::vector<std::string> argv = needsShell(command_) ? std::vector<std::string>{"/bin/sh", "-c", command_}
                                                         : words(command_);
    if (argv.empty()) return printer_error::kNotReady;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return printer_error::kNotReady;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    // Whatever this process holds open (a trace, a WAV, the display's connection) is none
    // of the command's business, close-on-exec or not.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);  // a group of its own, ended as one
    // The command gets the default signals back: it may die of a broken pipe as usual.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    std::vector<char*> arguments;
    for (std::string& word : argv) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const int failed = ::posix_spawnp(&child_, arguments[0], &actions, &attributes, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(ends[0]);
    if (failed != 0) {
        ::close(ends[1]);
        child_ = -1;
        return printer_error::kNotReady;
    }
    input_ = ends[1];
    // A command that does not read must not hold the program up: see printLineTo.
    ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
    return 0;
}

int CommandPrinter::printLine(std::string_view text) {
    if (child_ < 0) {
        if (const int error = start(); error != 0) return error;
    }
    const int error = printLineTo(calls_, input_, text, wait_);
    if (error == 0) return 0;
    // The command went away: a command that could not be run says so by its status.
    const int ended = finish();
    return ended == printer_error::kNotReady ? ended : error;
}

int CommandPrinter::endForm() { return finish(); }

int CommandPrinter::finish() {
    if (child_ < 0) return 0;
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    int status = 0;
    pid_t waited;
    for (;;) {
        waited = ::waitpid(child_, &status, wait_ == nullptr ? 0 : WNOHANG);
        if (waited < 0 && errno == EINTR) continue;
        if (waited != 0) break;
        wait_->meanwhile(kPrinterPoll_ms);  // may end the program; the destructor ends the command
    }
    child_ = -1;
    if (waited < 0) return printer_error::kGeneralFailure;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127))
        return printer_error::kNotReady;
    return printer_error::kWriteFault;
}

void CommandPrinter::endCommand() {
    ::kill(-child_, SIGTERM);
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    for (int waited_ms = 0;; waited_ms += int(kPrinterPoll_ms)) {
        const pid_t ended = ::waitpid(child_, nullptr, WNOHANG);
        if (ended == child_ || (ended < 0 && errno != EINTR)) break;
        if (waited_ms >= kTermGrace_ms) {
            ::kill(-child_, SIGKILL);
            while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPrinterPoll_ms));
    }
    child_ = -1;
}

}  // namespace lantern
