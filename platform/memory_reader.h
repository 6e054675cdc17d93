#pragma once
// Bytes in memory read as a file is read: for scripts a tool already holds, and for tests
// that need a file to fail or to arrive a few bytes at a time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace lantern {

class MemoryReader : public ByteReader {
public:
    // Reads bytes, which the caller keeps alive as long as the reader.
    explicit MemoryReader(std::string_view bytes) : bytes_(bytes) {}
    // Reads its own copy of bytes.
    static std::unique_ptr<MemoryReader> copyOf(std::string bytes);

    size_t read(uint8_t* buffer, size_t size, int& error) override;

    // Bytes handed out so far.
    size_t delivered() const { return delivered_; }
    // Each read hands out at most the next of these sizes, in turn (so that lines fall
    // across the reader's refills); none: as many as asked.
    void setReadSizes(std::vector<size_t> sizes) { readSizes_ = std::move(sizes); }
    // Every read from now on fails with this PC error number (0: none).
    void failWith(int error) { failWith_ = error; }

private:
    std::string owned_;
    std::string_view bytes_;
    size_t delivered_ = 0;
    std::vector<size_t> readSizes_;
    size_t reads_ = 0;
    int failWith_ = 0;
};

}  // namespace lantern
