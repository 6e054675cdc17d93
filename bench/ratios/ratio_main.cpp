// The entry of the side-by-side benchmark: three interleaved repetitions of every case by
// default, then a table of the medians and their ratios.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/ratios/ratio_report.h"

namespace lantern::ratios {
namespace {

// prefix selects case names, limitName is a whole benchmark name, and goalRatio 0 means no goal.
struct LimitGroup {
    std::string prefix;
    std::string limitName;
    double goalRatio;
};
// A function-local static, so addLimitGroup calls made while other files register themselves find
// the vector built.
std::vector<LimitGroup>& limitGroups() {
    static std::vector<LimitGroup> groups;
    return groups;
}

// Collects the median of each run while the console reporter prints as usual.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Errors are kept by name for the end of the report. A time is taken from the median aggregate
    // or, when repetitions are 1 or fewer, from the single run.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                errors_[run.run_name.function_name] = run.error_message;
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            // Processor time where the work is ours to do, so a busy machine counts less;
            // wall time where it happens elsewhere (a child process) or is measured by hand.
            const bool wall = !run.run_name.time_type.empty();
            // Each name keeps one time; a later run of the same name replaces it.
            if (median || single)
                medians_[run.run_name.function_name] = wall ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        }
    }

    static bool isLimit(const std::string& name) {
        for (const LimitGroup& group : limitGroups())
            if (group.limitName == name) return true;
        return false;
    }

    // Splits each name at its last slash. For example, "lines_1000_3px/ours" gives case
    // "lines_1000_3px" and side "ours". Names without a slash are left out.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::map<std::string, std::vector<std::pair<std::string, double>>> peers;
        std::map<std::string, double> ours;
        for (const auto& [name, time] : medians_) {
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            const std::string caseName = name.substr(0, slash);
            const std::string who = name.substr(slash + 1);
            if (who == "ours") ours[caseName] = time;
            else peers[caseName].emplace_back(who, time);
        }
        std::printf("\n%-34s %12s  %-26s %12s %8s\n", "case", "ours (us)", "peer or limit", "peer (us)",
                    "ratio");
        int above = 0;
        for (const auto& [caseName, list] : peers) {
            // A case whose first side is a registered limit, such as "memset_frame/limit", is
            // shown only in the limit tables below.
            if (isLimit(caseName + "/" + list.front().first)) continue;
            const auto mine = ours.find(caseName);
            for (const auto& [who, time] : list) {
                // A peer with no time of ours is printed with dashes and no ratio.
                if (mine == ours.end()) {
                    std::printf("%-34s %12s  %-26s %12.3f %8s\n", caseName.c_str(), "-", who.c_str(), time, "-");
                    continue;
                }
                // ours / peer. For example, 80 us against 100 us gives 0.8, which is ahead; 1.0 or
                // more is counted in above.
                const double ratio = mine->second / time;
                if (ratio >= 1.0) ++above;
                std::printf("%-34s %12.3f  %-26s %12.3f %8.3f%s\n", caseName.c_str(), mine->second, who.c_str(),
                            time, ratio, ratio >= 1.0 ? "  <-- not ahead" : "");
            }
        }
        // Limit groups print after the peer table and add their missed goals to the same count.
        for (const LimitGroup& group : limitGroups()) printLimitGroup(group, ours, above);
        for (const auto& [name, message] : errors_) std::printf("skipped %s: %s\n", name.c_str(), message.c_str());
        // The build passes LANTERN_MISSING_PEERS as a string; the line is printed only when it is
        // non-empty.
        if (std::string(LANTERN_MISSING_PEERS).size() > 0)
            std::printf("skipped, not found when this was built: %s (scripts/install-deps.sh installs them)\n",
                        LANTERN_MISSING_PEERS);
        std::printf("\n%d ratios at or above their goal (1.0 against a peer)\n", above);
    }

private:
    // Nothing is printed when the limit did not run. rfind(prefix, 0) == 0 tests that the case
    // name starts with prefix. The ratio is ours / limit: for example, 50 us against 2 us gives 25
    // x. Only a positive goal can be missed.
    void printLimitGroup(const LimitGroup& group, const std::map<std::string, double>& ours, int& above) const {
        const auto limit = medians_.find(group.limitName);
        if (limit == medians_.end()) return;
        std::printf("\n%-34s %12s  next to %s: %.3f us", "case", "ours (us)", group.limitName.c_str(), limit->second);
        if (group.goalRatio > 0) std::printf(", goal below %.1f x", group.goalRatio);
        std::printf("\n");
        for (const auto& [caseName, time] : ours) {
            if (caseName.rfind(group.prefix, 0) != 0) continue;
            const double ratio = time / limit->second;
            const bool missed = group.goalRatio > 0 && ratio >= group.goalRatio;
            if (missed) ++above;
            std::printf("%-34s %12.3f  %8.2f x the limit%s\n", caseName.c_str(), time, ratio,
                        missed ? "  <-- over the goal" : "");
        }
    }

    std::map<std::string, double> medians_;
    std::map<std::string, std::string> errors_;
};

}  // namespace

void add(const std::string& caseName, const std::string& who, void (*fn)(benchmark::State&), bool wallTime) {
    // UseRealTime makes the run's time_type non-empty, which is how the reporter chooses wall
    // time.
    auto* benchmark = benchmark::RegisterBenchmark((caseName + "/" + who).c_str(), fn)->Unit(benchmark::kMicrosecond);
    if (wallTime) benchmark->UseRealTime();
}

void addLimitGroup(const std::string& prefix, const std::string& limitName, double goalRatio) {
    limitGroups().push_back({prefix, limitName, goalRatio});
}

// Both counts must be positive, and their difference at most tolerance times the larger. For
// example, ours 1000 and peer 800 at 0.25: 200 ≤ 250 passes. A tolerance of 0 demands equal
// counts, and a zero count never passes.
bool sameWork(benchmark::State& state, long ours, long peer, double tolerance) {
    const double larger = double(std::max(ours, peer));
    if (ours > 0 && peer > 0 && std::abs(double(ours - peer)) <= tolerance * larger) return true;
    state.SkipWithError(("lit pixels differ: ours " + std::to_string(ours) + ", peer " + std::to_string(peer))
                            .c_str());
    return false;
}

}  // namespace lantern::ratios

int main(int argc, char** argv) {
    // Defaults first: any of them given on the command line comes later and wins.
    std::vector<char*> args{argv[0]};
    // The defaults go after argv[0] but before the user's flags, so a flag the user repeats wins.
    // defaults lives in main, so the pointers in args stay valid throughout.
    std::string defaults[] = {"--benchmark_repetitions=3", "--benchmark_enable_random_interleaving=true",
                              "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.2"};
    for (std::string& flag : defaults) args.push_back(flag.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = int(args.size());
    // Initialize removes the flags it knows and updates count; anything left over ends the program
    // with 1.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    lantern::ratios::RatioReporter reporter;
    // The reporter prints each run as usual and the ratio tables when the runs finish.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
