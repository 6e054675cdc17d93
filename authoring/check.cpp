#include "authoring/check.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <limits>
#include <memory>
#include <system_error>
#include <unistd.h>

#include "authoring/script_checker.h"
#include "frontends/headless/headless_platform.h"
#include "platform/files.h"
#include "platform/memory_reader.h"

namespace lantern {

std::variant<std::string, std::string> readScriptFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::variant<std::string, std::string>(std::in_place_index<1>, std::strerror(errno));
    std::string bytes;
    std::string reason;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            reason = std::strerror(errno);
            break;
        }
        if (got == 0) break;
        if (bytes.size() + size_t(got) > kLargestScript) {
            reason = "larger than " + std::to_string(kLargestScript >> 20) + " MiB, which no page script is";
            break;
        }
        bytes.append(chunk, size_t(got));
    }
    ::close(fd);
    if (!reason.empty()) return std::variant<std::string, std::string>(std::in_place_index<1>, reason);
    return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(bytes));
}

namespace {

// A file read through its descriptor, keeping the host's reason when a read fails.
class DescriptorReader : public ByteReader {
public:
    explicit DescriptorReader(int fd) : fd_(fd) {}
    ~DescriptorReader() override { ::close(fd_); }
    DescriptorReader(const DescriptorReader&) = delete;
    DescriptorReader& operator=(const DescriptorReader&) = delete;

    size_t read(uint8_t* buffer, size_t size, int& error) override {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, size);
            if (got >= 0) return size_t(got);
            if (errno == EINTR) continue;
            reason_ = std::strerror(errno);
            error = pcErrorFromErrno(errno, pc_error::kDiskReadError);
            return 0;
        }
    }
    const std::string& reason() const { return reason_; }

private:
    int fd_;
    std::string reason_;
};

}  // namespace

std::string formatFinding(const Finding& finding) {
    std::string line;
    appendFinding(line, finding);
    line.pop_back();
    return line;
}

void appendFinding(std::string& out, const Finding& finding) {
    constexpr std::string_view kWarning = ": warning: ";
    char line[std::numeric_limits<int>::digits10 + 2];
    char column[std::numeric_limits<int>::digits10 + 2];
    const size_t lineDigits = size_t(std::to_chars(std::begin(line), std::end(line), finding.line).ptr - line);
    const size_t columnDigits =
        size_t(std::to_chars(std::begin(column), std::end(column), finding.column).ptr - column);
    out.reserve(out.size() + finding.file.size() + lineDigits + columnDigits + kWarning.size() +
                finding.message.size() + 3);
    out.append(finding.file).append(1, ':').append(line, lineDigits).append(1, ':').append(column, columnDigits);
    out.append(kWarning).append(finding.message).push_back('\n');
}

std::vector<Finding> checkScript(std::string_view fileLabel, std::string_view bytes, bool shownWithMenuBar) {
    HeadlessPlatform offline;
    return checkScript(offline.platform, fileLabel, bytes, shownWithMenuBar);
}

std::vector<Finding> checkScript(Platform& offline, std::string_view fileLabel, std::string_view bytes,
                                 bool shownWithMenuBar) {
    return ScriptChecker(offline, fileLabel, std::make_unique<MemoryReader>(bytes), shownWithMenuBar).run();
}

std::variant<std::vector<Finding>, std::string> checkScriptFile(const std::filesystem::path& file,
                                                                std::string_view fileLabel, bool shownWithMenuBar) {
    using Result = std::variant<std::vector<Finding>, std::string>;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result(std::in_place_index<1>, std::strerror(errno));
    auto reader = std::make_unique<DescriptorReader>(fd);
    const DescriptorReader& kept = *reader;
    HeadlessPlatform offline;
    ScriptChecker checker(offline.platform, fileLabel, std::move(reader), shownWithMenuBar);
    std::vector<Finding> findings = checker.run();
    if (checker.readError() != 0) return Result(std::in_place_index<1>, kept.reason());
    return Result(std::in_place_index<0>, std::move(findings));
}

std::string withCarriageReturns(std::string_view bytes) {
    std::string fixed;
    fixed.reserve(bytes.size() + bytes.size() / 16);
    // From one line feed to the next in whole runs; each line feed starts the next run.
    size_t from = 0;
    for (size_t lineFeed = bytes.find('\n'); lineFeed != std::string_view::npos;
         lineFeed = bytes.find('\n', lineFeed + 1)) {
        fixed.append(bytes.substr(from, lineFeed - from));
        if (lineFeed == 0 || bytes[lineFeed - 1] != '\r') fixed += '\r';
        from = lineFeed;
    }
    fixed.append(bytes.substr(from));
    return fixed;
}

std::vector<Finding> findMissingPages(const std::filesystem::path& folder) {
    std::vector<Finding> findings;
    for (const std::string& name : bookPageNames()) {
        std::error_code error;
        const std::filesystem::path script = folder / name;
        if (std::filesystem::is_regular_file(script, error)) continue;
        findings.push_back({script.string(), 1, 1, "the book has no page script \"" + name + "\""});
    }
    return findings;
}

}  // namespace lantern
