#include "frontends/web/web_files.h"

#include <cstring>
#include <string>
#include <vector>

#include "frontends/web/web_host.h"
#include "frontends/web/web_screen.h"
#include "platform/cp437.h"

namespace lantern {
namespace {

class MemoryReader : public ByteReader {
public:
    explicit MemoryReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    size_t read(uint8_t* buffer, size_t size, int&) override {
        const size_t count = std::min(size, bytes_.size() - position_);
        if (count > 0) std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        return count;
    }

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

}  // namespace

std::unique_ptr<ByteReader> WebFiles::openForReading(std::string_view name, int& error) {
    const std::string file(name);
    const int size = lantern_host_file_size(file.c_str());
    if (size < 0) {
        error = pc_error::kFileNotFound;
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0) lantern_host_file_read(file.c_str(), bytes.data(), size);
    return std::make_unique<MemoryReader>(std::move(bytes));
}

int WebFiles::replaceWhole(std::string_view name, std::string_view bytes) {
    const std::string file(name);
    const int refused = lantern_host_store(file.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
    return refused != 0 ? pc_error::kDiskWriteError : 0;
}

int WebPrinter::printLine(std::string_view text) {
    std::string utf8;
    for (char c : text) appendUtf8(utf8, c == 0 ? U' ' : kCp437ToUnicode[uint8_t(c)]);
    lantern_host_print(text.data(), int(text.size()), utf8.c_str());
    return 0;
}

}  // namespace lantern
