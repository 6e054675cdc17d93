#pragma once
// Benchmarks that are only meaningful side by side: each case is registered as
// "CASE/ours" next to "CASE/PEER" (a peer library doing the same work, or a limit such
// as a memset of the frame). The runs are interleaved and repeated; at the end the
// medians are printed as a table of ratios, ours / peer, below 1 meaning we are faster.

#include <benchmark/benchmark.h>

#include <string>

namespace lantern::ratios {

// Registers fn as "caseName/who", in microseconds; compared by processor time, or by
// wall time when wallTime (work done by another process).
void add(const std::string& caseName, const std::string& who, void (*fn)(benchmark::State&), bool wallTime = false);

// Cases named PREFIX.../ours without a peer are shown next to the limit limitName (a
// whole benchmark name), with goalRatio (0: none) as the ratio to stay under.
void addLimitGroup(const std::string& prefix, const std::string& limitName, double goalRatio);

// Lit pixels of both sides, compared before timing: a peer that drew much less (or much
// more) than we do is not doing the same work. false (and the reason in state) when they
// differ by more than the tolerance.
bool sameWork(benchmark::State& state, long ours, long peer, double tolerance = 0.02);

}  // namespace lantern::ratios
