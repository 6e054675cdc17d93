#pragma once
// Files of the book's folder, with failures as the PC's run-time error numbers whatever
// the host says: 2 file not found, 3 path not found, 4 too many open files, 5 access
// denied, 100 disk read error, 101 disk write error.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/host_file_calls.h"

namespace lantern {

namespace pc_error {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;
}  // namespace pc_error

// The PC error number for a host errno, for a read (kDiskReadError) or write failure.
int pcErrorFromErrno(int hostErrno, int otherwise);

class ByteReader {
public:
    virtual ~ByteReader() = default;
    // Reads up to size bytes into buffer and returns how many (0 at the physical end).
    // On failure returns 0 and sets error to a PC error number; error is left alone otherwise.
    virtual size_t read(uint8_t* buffer, size_t size, int& error) = 0;
};

class Files {
public:
    virtual ~Files() = default;
    // Opens a file for reading; nullptr with error set when it cannot be opened.
    virtual std::unique_ptr<ByteReader> openForReading(std::string_view name, int& error) = 0;
    // Replaces the file with bytes, whole or not at all. Returns 0, or a PC error number
    // with any old file left untouched.
    virtual int replaceWhole(std::string_view name, std::string_view bytes) = 0;
};

// The files of one folder of the host, by name. A file is replaced by writing a side file
// of this process beside it (created afresh, never through a link) and renaming it over
// the old one; side files that a killed run left behind are removed. When no side file
// can be made (a full disk, a folder that may not be written) an existing file is
// rewritten in place if the new bytes fit in the space it already holds.
class DirectoryFiles : public Files {
public:
    explicit DirectoryFiles(std::filesystem::path folder, const HostFileCalls& calls = HostFileCalls::host());
    std::unique_ptr<ByteReader> openForReading(std::string_view name, int& error) override;
    int replaceWhole(std::string_view name, std::string_view bytes) override;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    HostFileCalls calls_;
};

}  // namespace lantern
