// How long a headless command takes from spawn to exit, next to /bin/true: what the
// program costs before it does anything, mostly the loading of shared libraries.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/ratios/ratio_report.h"

// Each child receives the benchmark's own environment unchanged.
extern char** environ;

namespace lantern::ratios {
namespace {

// argv points into arguments, a by-value copy that lives for the whole call, so the pointers stay
// valid through every iteration. A failed spawn, or an exit that is abnormal or nonzero, ends the
// run with an error.
void spawn(benchmark::State& state, std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sending stdout to /dev/null keeps the child's output out of the report; stderr is not
    // redirected.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError(("cannot start " + arguments[0]).c_str());
            break;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError((arguments[0] + " failed").c_str());
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

// The lambda runs once during static initialisation, so the cases are registered before main; the
// bool carries no other meaning.
const bool registered = [] {
    add("bin_true", "limit", [](benchmark::State& s) { spawn(s, {"/bin/true"}); }, true);
    add("spawn_lantern_version", "ours", [](benchmark::State& s) { spawn(s, {LANTERN_EXECUTABLE, "--version"}); }, true);
    add("spawn_lantern_render", "ours", [](benchmark::State& s) {
        // The output name includes the process id, so two benchmark processes running at once
        // write different files.
        spawn(s, {LANTERN_EXECUTABLE, "render", std::string(LANTERN_SOURCE_DIR) + "/book/1", "-o",
                  "/tmp/lantern-bench-render-" + std::to_string(getpid()) + ".png"});
    }, true);
    addLimitGroup("spawn_", "bin_true/limit", 3.0);
    return true;
}();

}  // namespace
}  // namespace lantern::ratios
