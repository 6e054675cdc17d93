/*
 * Checks that a memory reader hands out its bytes in chunks no larger than asked, optionally cut
 * to a repeating list of sizes, counts what it delivered, and can be made to fail.
 */
#include "platform/memory_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace lantern {
namespace {

std::string readAll(MemoryReader& reader, size_t askFor, std::vector<size_t>& sizes) {
    std::string text;
    uint8_t buffer[16];
    int error = 0;
    // A read of 0 ends the loop; askFor must not exceed the 16-byte buffer.
    while (size_t n = reader.read(buffer, askFor, error)) {
        sizes.push_back(n);
        text.append(reinterpret_cast<const char*>(buffer), n);
    }
    EXPECT_EQ(error, 0);
    return text;
}

TEST(MemoryReader, HandsOutTheBytesInTheGivenSizesAndCountsThem) {
    const std::string bytes = "line one\r\nline two\r\n";
    MemoryReader whole(bytes);
    std::vector<size_t> sizes;
    EXPECT_EQ(readAll(whole, 16, sizes), bytes);
    // Twenty bytes asked for 16 at a time come back as 16 then 4.
    EXPECT_EQ(sizes, (std::vector<size_t>{16, 4}));
    EXPECT_EQ(whole.delivered(), bytes.size());

    MemoryReader trickled(bytes);
    trickled.setReadSizes({1, 3});
    sizes.clear();
    EXPECT_EQ(readAll(trickled, 2, sizes), bytes);
    // The sizes 1 and 3 repeat, each capped by the 2 asked for, giving 1, 2, 1, 2.
    EXPECT_EQ(std::vector<size_t>(sizes.begin(), sizes.begin() + 4), (std::vector<size_t>{1, 2, 1, 2}));
}

TEST(MemoryReader, ACopyOutlivesItsSourceAndAFailureIsReported) {
    // The string is a temporary gone after this line, so the reads below show the reader kept its
    // own bytes.
    auto reader = MemoryReader::copyOf(std::string("abc"));
    uint8_t buffer[4];
    int error = 0;
    EXPECT_EQ(reader->read(buffer, 1, error), 1u);
    reader->failWith(pc_error::kDiskReadError);
    EXPECT_EQ(reader->read(buffer, 4, error), 0u);
    EXPECT_EQ(error, pc_error::kDiskReadError);
}

}  // namespace
}  // namespace lantern
