// `lantern lsp`'s reading of its input: the bytes framed into messages as they come (cut
// where the input's first byte says, so a message split across reads is met too), each
// message handed to the server, whose checks then run as if the author had paused. A
// server is made for each input: a session's documents live as long as it does.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "language_server/language_server.h"
#include "language_server/message_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = size_t(data[0]) + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    lantern::LanguageServer server([](const nlohmann::json& message) {
        // What goes out must be writable JSON whatever came in.
        (void)message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    });
    lantern::MessageReader reader(1 << 20);
    std::string content;
    int64_t now_ms = 0;
    for (size_t at = 0; at < bytes.size() && !server.exited(); at += piece) {
        reader.feed(bytes.substr(at, piece));
        while (reader.next(content) == lantern::MessageReader::Status::Message && !server.exited())
            server.receive(content, now_ms++);
        server.checkDue(now_ms += 1000);
    }
    return 0;
}
