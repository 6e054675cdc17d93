/*
 * Gathers the fed bytes in one buffer and hands out whole message contents. consumed_ marks where
 * the unread part begins. readHeaders scans a header block from there and moves consumed_ past the
 * block only once it is whole and valid. next then waits for contentLength_ bytes, with inContent_
 * remembering between calls that the headers are already read. Any failure goes through fail,
 * which empties the buffer and leaves the reader broken for every later feed and next.
 */
#include "language_server/message_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace lantern {

namespace {

// No header the protocol defines comes near this; a stream of bytes without a line end is
// not a client.
constexpr size_t kLongestHeaderLine = 1024;
// Counts the empty line that ends the block too, so at most 31 header lines can come before it.
constexpr size_t kMostHeaderLines = 32;
constexpr std::string_view kContentLength = "content-length";

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast to uint8_t keeps bytes above 127 from reaching tolower as negative
               // values.
               return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
           });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

void MessageReader::feed(std::string_view bytes) {
    if (broken_) return;
    // What has been handed out goes once it is most of the buffer: each byte moves at most once.
    if (consumed_ > 0 && consumed_ >= buffer_.size() / 2) {
        buffer_.erase(0, consumed_);
        consumed_ = 0;
    }
    buffer_.append(bytes);
}

MessageReader::Status MessageReader::fail(std::string problem) {
    broken_ = true;
    problem_ = std::move(problem);
    buffer_.clear();
    consumed_ = 0;
    return Status::Broken;
}

MessageReader::Status MessageReader::readHeaders() {
    // Nothing is consumed until the whole header block is here, so a header split across
    // reads is read again whole.
    size_t at = consumed_;
    bool haveLength = false;
    size_t length = 0;
    for (size_t lines = 0;; ++lines) {
        const size_t end = buffer_.find("\r\n", at);
        if (end == std::string::npos) {
            // No line end yet: at is where the unfinished line starts, so a partial line already
            // past the limit fails without waiting for the rest of it.
            if (buffer_.size() - at > kLongestHeaderLine) return fail("a header line longer than 1024 bytes");
            return Status::NeedMore;
        }
        if (end - at > kLongestHeaderLine) return fail("a header line longer than 1024 bytes");
        if (lines == kMostHeaderLines) return fail("more than 32 header lines");
        const std::string_view line(buffer_.data() + at, end - at);
        at = end + 2;
        if (line.empty()) break;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) return fail("a header line without a colon");
        if (!equalIgnoringCase(trimmed(line.substr(0, colon)), kContentLength)) continue;  // Content-Type
        const std::string_view value = trimmed(line.substr(colon + 1));
        // from_chars refuses a sign and a value too large for size_t; with the end check, "12"
        // passes and "12a" fails. A later Content-Length line overwrites an earlier one.
        const auto [end_of_number, error] = std::from_chars(value.data(), value.data() + value.size(), length);
        if (value.empty() || error != std::errc{} || end_of_number != value.data() + value.size())
            return fail("a Content-Length that is not a number");
        haveLength = true;
    }
    if (!haveLength) return fail("a message without Content-Length");
    if (length > largestContent_)
        return fail("a message of " + std::to_string(length) + " bytes, more than the " +
                    std::to_string(largestContent_) + " taken");
    consumed_ = at;
    contentLength_ = length;
    inContent_ = true;
    return Status::Message;
}

MessageReader::Status MessageReader::next(std::string& content) {
    if (broken_) return Status::Broken;
    if (!inContent_) {
        const Status headers = readHeaders();
        if (headers != Status::Message) return headers;
    }
    // inContent_ stays set while the content is still arriving, so the next call waits for the
    // bytes without reading the headers again.
    if (buffer_.size() - consumed_ < contentLength_) return Status::NeedMore;
    content.assign(buffer_, consumed_, contentLength_);
    consumed_ += contentLength_;
    inContent_ = false;
    return Status::Message;
}

}  // namespace lantern
