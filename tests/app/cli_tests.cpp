// The command line of `lantern` as a user meets it: the real binary, its output and exit codes.

#include <gtest/gtest.h>

#include "support/process.h"

namespace lantern::testing {
namespace {

TEST(CommandLine, HelpVersionAndUnknownArguments) {
    const ProcessResult help = runLantern("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("usage: lantern"), std::string::npos);

    const ProcessResult version = runLantern("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("lantern ", 0), 0u);

    const ProcessResult unknown = runLantern("--frobnicate");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("unknown argument '--frobnicate'"), std::string::npos);
    EXPECT_NE(unknown.output.find("usage:"), std::string::npos);
}

}  // namespace
}  // namespace lantern::testing
