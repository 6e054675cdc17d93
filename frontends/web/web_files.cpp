/*
 * Reads book files into memory through the page, writes whole files to browser storage, and sends
 * printed lines to the page.
 */
#include "frontends/web/web_files.h"

#include <string>

#include "frontends/web/web_host.h"
#include "pc/text_mirror.h"
#include "platform/memory_reader.h"

namespace lantern {
std::unique_ptr<ByteReader> WebFiles::openForReading(std::string_view name, int& error) {
    const std::string file(name);
    const int size = lantern_host_file_size(file.c_str());
    // A negative size means neither storage nor the fetched pages hold the file.
    if (size < 0) {
        error = pc_error::kFileNotFound;
        return nullptr;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    // An empty file skips the read and still yields an empty reader.
    if (size > 0) lantern_host_file_read(file.c_str(), reinterpret_cast<uint8_t*>(bytes.data()), size);
    return MemoryReader::copyOf(std::move(bytes));
}

int WebFiles::replaceWhole(std::string_view name, std::string_view bytes) {
    const std::string file(name);
    const int refused = lantern_host_store(file.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
    return refused != 0 ? pc_error::kDiskWriteError : 0;
}

int WebPrinter::printLine(std::string_view text) {
    std::string utf8;
    for (char c : text) appendCp437AsUtf8(utf8, c);
    // The page gets both the raw code page 437 bytes and their UTF-8 rendering.
    lantern_host_print(text.data(), int(text.size()), utf8.c_str());
    return 0;
}

}  // namespace lantern
