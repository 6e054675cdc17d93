#pragma once
// Files of the book's folder, with failures as the PC's run-time error numbers whatever
// the host says: 2 file not found, 3 path not found, 4 too many open files, 5 access
// denied, 100 disk read error, 101 disk write error.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace lantern {

namespace pc_error {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;
}  // namespace pc_error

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

}  // namespace lantern
