#pragma once
// A file of the host read through its descriptor, which the reader owns and closes. A read
// that fails gives the PC's error number; the host's own words for it are kept for those
// who show them (`lantern check` names the reason a file could not be read).

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"

namespace lantern {

class DescriptorReader : public ByteReader {
public:
    explicit DescriptorReader(int fd) : fd_(fd) {}
    ~DescriptorReader() override;
    DescriptorReader(const DescriptorReader&) = delete;
    DescriptorReader& operator=(const DescriptorReader&) = delete;

    // An interrupted read is tried again.
    size_t read(uint8_t* buffer, size_t size, int& error) override;
    // Why the last failed read failed (strerror), empty while none has.
    const std::string& reason() const { return reason_; }

private:
    int fd_;
    std::string reason_;
};

}  // namespace lantern
