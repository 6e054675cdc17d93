// The number rule: what a number line of a page script (or the bookmark) is worth.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "page_interpreter/number_rule.h"

namespace lantern {
namespace {

struct NumberCase {
    std::string text;
    int32_t value;
};

TEST(NumberRule, ValidAndInvalidTexts) {
    const NumberCase cases[] = {
        {"  12", 12},
        {"+7", 7},
        {"-$10", -16},
        {"$1f", 31},
        {"$FFFF", 65535},
        {"$0000000000ff", 255},  // leading zeros never shift a set bit out
        {"$FFFFFFFF", -1},
        {"-$80000000", INT32_MIN},
        {"2147483647", 2147483647},
        {"-2147483647", -2147483647},
        {"007", 7},
        {"-0", 0},
        // Invalid: 0.
        {"12 ", 0},
        {"", 0},
        {"   ", 0},
        {"1.5", 0},
        {"x", 0},
        {"2147483648", 0},
        // Its magnitude 2147483648 is above 2147483647, so the lowest 32-bit value cannot be written in decimal.
        {"-2147483648", 0},
        {"99999999999999999999", 0},
        {"$100000000", 0},  // a set bit shifted out of 32 bits
        {"$", 0},
        {"-$", 0},
        {"+", 0},
        {"-", 0},
        {"+-1", 0},
        {"--1", 0},
        {"- 1", 0},
        {"\t1", 0},
        {"1\t", 0},
        {"$1g", 0},
        {"$-1", 0},
        {"0x10", 0},
        {"12a", 0},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberRule, CallersKeepTheLowBits) {
    EXPECT_EQ(int16_t(parseNumber("$FFFF")), -1);
    EXPECT_EQ(uint16_t(parseNumber("70000")), 4464);
    EXPECT_EQ(uint8_t(parseNumber("256")), 0);
    EXPECT_EQ(uint16_t(parseNumber("-1")), 65535);
}

}  // namespace
}  // namespace lantern
