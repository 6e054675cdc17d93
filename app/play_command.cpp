// `lantern play [BOOK] --keys KEYS | --keys-file FILE [--screens DIR] [--screen OUT.png]
// [--trace FILE] [--wav FILE] [--printer TARGET]`: the viewer headless on a book, its
// bookmark and printer LPT1 in the book's writable-files folder.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/commands.h"
#include "frontends/headless/key_script.h"
#include "host/file_printer.h"
#include "viewer/viewer_state.h"

namespace lantern {

namespace {

// A key file open for reading; "-" is standard input, which is read but not closed.
class KeyFile {
public:
    KeyFile(const std::filesystem::path& name, int fd)
        : name_(name == "-" ? "standard input" : name.string()), fd_(fd) {}
    ~KeyFile() {
        if (fd_ != STDIN_FILENO) ::close(fd_);
    }
    KeyFile(const KeyFile&) = delete;
    KeyFile& operator=(const KeyFile&) = delete;

    const std::string& name() const { return name_; }
    size_t read(char* buffer, size_t size, std::string& reason) {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, size);
            if (got >= 0) return size_t(got);
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            return 0;
        }
    }
    // Back to where reading began, for a file that can be read twice (a regular file).
    bool rewind() { return start_ >= 0 && ::lseek(fd_, start_, SEEK_SET) == start_; }
    void markStart() { start_ = ::lseek(fd_, 0, SEEK_CUR); }

private:
    std::string name_;
    int fd_;
    off_t start_ = -1;
};

std::shared_ptr<KeyFile> openKeyFile(const std::filesystem::path& file, std::string& error) {
    const int fd = file == "-" ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = "cannot read the key file " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    auto keyFile = std::make_shared<KeyFile>(file, fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        error = "cannot read the key file " + keyFile->name() + ": " +
                std::strerror(S_ISDIR(status.st_mode) ? EISDIR : errno);
        return nullptr;
    }
    if (S_ISREG(status.st_mode)) keyFile->markStart();
    return keyFile;
}

// "FILE:LINE: unknown key 'Entr'", or why the file could not be read on.
std::string keyScriptError(const std::string& fileName, const KeyScriptReader& reader) {
    if (reader.failure() == KeyScriptReader::Read::Unreadable)
        return "cannot read the key file " + fileName + ": " + reader.error();
    return fileName + ":" + std::to_string(reader.errorLine()) + ": " + reader.error();
}

KeyScriptReader readerOf(const std::shared_ptr<KeyFile>& file) {
    return KeyScriptReader(
        [file](char* buffer, size_t size, std::string& reason) { return file->read(buffer, size, reason); },
        KeyComments::Allowed);
}

// A key file that can be read twice is read through first, in the same little memory, so
// that a token it does not understand stops the run before it begins; a pipe or a device
// is checked as it is played.
bool checkKeyFileFirst(const std::shared_ptr<KeyFile>& file, std::string& error) {
    if (!file->rewind()) return true;
    KeyScriptReader reader = readerOf(file);
    std::vector<TypedKey> keys;
    KeyScriptReader::Read read;
    while ((read = reader.readMore(keys)) == KeyScriptReader::Read::Keys) keys.clear();
    if (read != KeyScriptReader::Read::End) {
        error = keyScriptError(file->name(), reader);
        return false;
    }
    if (!file->rewind()) {
        error = "cannot read the key file " + file->name() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Printer> openBookPrinter(const std::string& target, const BookFolders& folders) {
    if (!target.empty()) return openPrinterTarget(target, folders.state);
    return std::make_unique<StateFolderPrinter>(folders, openPrinterTarget({}, folders.state));
}

bool readPlayKeys(PlayRequest& request, std::string& error) {
    if (request.keys) {
        std::optional<std::vector<TypedKey>> typed = parseKeyScript(*request.keys, error);
        if (!typed) return false;
        request.options.keys = std::move(*typed);
        return true;
    }
    std::shared_ptr<KeyFile> file = openKeyFile(*request.keysFile, error);
    if (!file || !checkKeyFileFirst(file, error)) return false;
    request.keyFileName = file->name();
    request.keyScript = std::make_shared<KeyScriptReader>(readerOf(file));
    return true;
}

int runPlayCommand(const PlayRequest& request) {
    PlayOptions options = request.options;
    options.moreKeys = request.keyScript.get();
    options.bookFolder = request.folders.book;

    BookFiles files(request.folders, {std::string(kBookmarkName)});
    const std::unique_ptr<Printer> printer = openBookPrinter(request.printerTarget, request.folders);
    const PlayResult result = playHeadless(options, files, *printer);
    if (!result.consoleText.empty()) std::printf("%s\n", result.consoleText.c_str());
    std::fflush(stdout);
    if (!result.unopenedPage.empty()) std::fprintf(stderr, "lantern play: %s\n", result.unopenedPage.c_str());
    for (const std::string& message : result.errors) std::fprintf(stderr, "lantern play: %s\n", message.c_str());
    if (result.keyScriptStopped) {
        const std::string said = keyScriptError(request.keyFileName, *request.keyScript);
        std::fprintf(stderr, "lantern play: %s\n", said.c_str());
    }
    if (!result.stoppedAt.empty())
        std::fprintf(stderr, "lantern play: the keys ran out while the program waited for one on %s\n",
                     result.stoppedAt.c_str());
    return result.exitCode;
}

}  // namespace lantern
