#pragma once
// Runs the real `lantern` binary for end-to-end tests: output (stdout and stderr
// together) and exit code.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace lantern::testing {

struct ProcessResult {
    int exitCode = -1;
    std::string output;
};

// Runs a shell command line in folder (the current one when empty).
inline ProcessResult runProgram(const std::string& commandLine, const std::string& folder = {}) {
    std::string command;
    if (!folder.empty()) command = "cd '" + folder + "' && ";
    command += commandLine + " 2>&1 </dev/null";
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    size_t got;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), got);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Runs `lantern ARGUMENTS` through the shell in folder (the current one when empty).
inline ProcessResult runLantern(const std::string& arguments, const std::string& folder = {}) {
    return runProgram(std::string(LANTERN_BINARY) + " " + arguments, folder);
}

}  // namespace lantern::testing
