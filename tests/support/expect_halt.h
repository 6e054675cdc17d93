#pragma once
// The program's end in a test: a call that must end it (throw Halt) with a given exit code.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/halt.h"

namespace lantern::testing {

// Runs fn, which must end the program with exitCode. Returns what the program wrote to its
// console as it ended (empty when it did not end), for the test to check.
template <typename Fn>
std::string expectHalt(Fn&& fn, int exitCode) {
    try {
        std::forward<Fn>(fn)();
    } catch (const Halt& halt) {
        EXPECT_EQ(halt.exitCode, exitCode);
        return halt.consoleText;
    }
    ADD_FAILURE() << "the program did not end (exit code " << exitCode << " expected)";
    return {};
}

}  // namespace lantern::testing
