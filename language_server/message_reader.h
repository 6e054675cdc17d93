#pragma once
// The protocol's framing, read as the bytes come: header lines ending in CR LF, an empty
// line, then Content-Length bytes of JSON. The reader takes whatever arrives (a byte at a
// time or many messages at once) and hands out whole contents. A header it cannot read
// ends the stream for good: after it nothing can be told apart, so the server stops.

#include <cstddef>
#include <string>
#include <string_view>

namespace lantern {

// A message larger than this is refused: ten times the largest script the tools read.
inline constexpr size_t kLargestMessage = size_t(64) << 20;

class MessageReader {
public:
    enum class Status { NeedMore, Message, Broken };

    explicit MessageReader(size_t largestContent = kLargestMessage) : largestContent_(largestContent) {}

    void feed(std::string_view bytes);
    // The next whole message's content into content (Message), or that more bytes are
    // needed, or that the stream is broken (see problem()).
    Status next(std::string& content);
    const std::string& problem() const { return problem_; }
    // Bytes fed and not yet handed out.
    size_t pending() const { return buffer_.size() - consumed_; }

private:
    Status fail(std::string problem);
    // Reads header lines up to the empty line; NeedMore when they are not all here yet.
    Status readHeaders();

    std::string buffer_;
    size_t consumed_ = 0;
    size_t largestContent_;
    bool inContent_ = false;
    size_t contentLength_ = 0;
    bool broken_ = false;
    std::string problem_;
};

}  // namespace lantern
