#include "language_server/stdio_server.h"

#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ostream>

#include "language_server/language_server.h"
#include "language_server/message_reader.h"

namespace lantern {

namespace {

int64_t steadyNow_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Writes all of bytes; false when the client has gone away.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(size_t(written));
    }
    return true;
}

}  // namespace

int serveLanguageServer(int input_fd, int output_fd, std::ostream& errors) {
    // A client that goes away makes a write fail with EPIPE, which ends the loop; the signal
    // would end the process before it could.
    std::signal(SIGPIPE, SIG_IGN);
    bool clientGone = false;
    LanguageServer server([&](const nlohmann::json& message) {
        if (clientGone) return;
        // Text that is no UTF-8 is replaced rather than refused: an answer always goes out.
        const std::string content = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        const std::string frame = "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n" + content;
        if (!writeAll(output_fd, frame)) clientGone = true;
    });
    MessageReader reader;
    std::string content;
    char chunk[65536];
    for (;;) {
        int timeout_ms = -1;
        if (const auto due_ms = server.nextCheck_ms())
            timeout_ms = int(std::clamp<int64_t>(*due_ms - steadyNow_ms(), 0, 60000));
        pollfd input{input_fd, POLLIN, 0};
        const int ready = ::poll(&input, 1, timeout_ms);
        if (ready < 0 && errno != EINTR) {
            errors << "lantern lsp: cannot wait for input\n";
            return 1;
        }
        if (ready > 0) {
            const ssize_t got = ::read(input_fd, chunk, sizeof chunk);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (got <= 0) return 1;  // the client went away without exit
            reader.feed(std::string_view(chunk, size_t(got)));
            for (;;) {
                const MessageReader::Status status = reader.next(content);
                if (status == MessageReader::Status::NeedMore) break;
                if (status == MessageReader::Status::Broken) {
                    errors << "lantern lsp: " << reader.problem() << ": the stream cannot be read on\n";
                    return 1;
                }
                server.receive(content, steadyNow_ms());
                if (server.exited()) return server.exitCode();
            }
        }
        server.checkDue(steadyNow_ms());
        if (clientGone) return 1;
    }
}

}  // namespace lantern
