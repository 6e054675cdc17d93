/*
 * Tests the reader that cuts a byte stream into message bodies by their Content-Length headers.
 * Bytes go in through feed, and each call to next yields Message, NeedMore or Broken, with
 * problem() telling why a stream broke. Feeding a stream whole and feeding it one byte at a time
 * must give the same bodies, and a body cut short must wait for the rest. Every bad header must
 * leave the reader broken for good.
 */
#include "language_server/message_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lantern {
namespace {

std::string framed(const std::string& content) {
    return "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n" + content;
}

// Takes every message already complete in the buffer, stopping at the first NeedMore or Broken.
std::vector<std::string> readAll(MessageReader& reader) {
    std::vector<std::string> contents;
    std::string content;
    while (reader.next(content) == MessageReader::Status::Message) contents.push_back(content);
    return contents;
}

TEST(MessageReader, TakesMessagesWholeOrAByteAtATime) {
    // The second message uses a lower-case header name, extra blanks around its value and an
    // unrelated Content-Type header; the third has an empty body.
    const std::string stream = framed("{\"a\":1}") + "content-length:  3 \r\nContent-Type: x\r\n\r\n[2]" + framed("");
    MessageReader whole;
    whole.feed(stream);
    EXPECT_EQ(readAll(whole), (std::vector<std::string>{"{\"a\":1}", "[2]", ""}));

    MessageReader piecemeal;
    std::vector<std::string> contents;
    for (const char byte : stream) {
        piecemeal.feed(std::string_view(&byte, 1));
        for (const std::string& content : readAll(piecemeal)) contents.push_back(content);
    }
    EXPECT_EQ(contents, (std::vector<std::string>{"{\"a\":1}", "[2]", ""}));
    // After the last byte nothing is left buffered.
    EXPECT_EQ(piecemeal.pending(), 0u);
}

TEST(MessageReader, ABodyNotYetWholeWaits) {
    MessageReader reader;
    reader.feed("Content-Length: 10\r\n\r\n12345");
    std::string content;
    EXPECT_EQ(reader.next(content), MessageReader::Status::NeedMore);
    reader.feed("67890");
    EXPECT_EQ(reader.next(content), MessageReader::Status::Message);
    EXPECT_EQ(content, "1234567890");
}

TEST(MessageReader, AnUnreadableHeaderBreaksTheStreamForGood) {
    const struct {
        std::string stream;
        std::string problem;
    } cases[] = {
        {"Content-Length 5\r\n\r\nhello", "a header line without a colon"},
        {"Content-Type: x\r\n\r\n{}", "a message without Content-Length"},
        {"Content-Length: 5x\r\n\r\nhello", "a Content-Length that is not a number"},
        {"Content-Length: -5\r\n\r\n", "a Content-Length that is not a number"},
        {"Content-Length: \r\n\r\n", "a Content-Length that is not a number"},
        {"Content-Length: 99999999999999999999999\r\n\r\n", "a Content-Length that is not a number"},
        {"Content-Length: 1000\r\n\r\n", "a message of 1000 bytes, more than the 100 taken"},
        {std::string(2000, 'x'), "a header line longer than 1024 bytes"},
        {"X: " + std::string(1100, 'y') + "\r\n", "a header line longer than 1024 bytes"},
    };
    for (const auto& c : cases) {
        // The reader takes messages of at most 100 bytes, so a declared length of 1000 breaks it.
        MessageReader reader(100);
        reader.feed(c.stream);
        std::string content;
        EXPECT_EQ(reader.next(content), MessageReader::Status::Broken) << c.stream.substr(0, 40);
        EXPECT_EQ(reader.problem(), c.problem);
        // Even a well-formed message fed after the break is refused.
        reader.feed(framed("{}"));
        EXPECT_EQ(reader.next(content), MessageReader::Status::Broken);
    }
}

}  // namespace
}  // namespace lantern
