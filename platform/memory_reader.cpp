/*
 * Serves bytes from memory through read, from a view of bytes the caller holds or of the reader's
 * own copy.
 */
#include "platform/memory_reader.h"

#include <algorithm>
#include <memory>

namespace lantern {

std::unique_ptr<MemoryReader> MemoryReader::copyOf(std::string bytes) {
    auto reader = std::make_unique<MemoryReader>(std::string_view());
    reader->owned_ = std::move(bytes);
    // Set after the move, so the view points into owned_.
    reader->bytes_ = reader->owned_;
    return reader;
}

size_t MemoryReader::read(uint8_t* buffer, size_t size, int& error) {
    if (failWith_ != 0) {
        error = failWith_;
        return 0;
    }
    // At the end n is 0 and error stays untouched.
    size_t n = std::min(size, bytes_.size() - delivered_);
    if (!readSizes_.empty()) n = std::min(n, readSizes_[reads_++ % readSizes_.size()]);
    std::copy_n(bytes_.data() + delivered_, n, buffer);
    delivered_ += n;
    return n;
}

}  // namespace lantern
