#pragma once
// Running the matches of ludo-sim: one job plays its matches in this process; several jobs run as
// child processes, each with its own seed, and their figures are added up.
#include "SimOptions.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace ludo::sim {

struct SimTotals {
    long long matches = 0, rolls = 0, turns = 0, captures = 0, unfinished = 0, frames = 0;
    std::array<long long, 6> dice{};
    std::vector<long long> winsBySeat;
    std::map<std::string, long long> winsByColour;
    double virtualSeconds = 0; // summed over finished matches
    double wallSeconds = 0;    // of the slowest job
    int failedJobs = 0;

    void Add(const SimTotals& other);
};

// One job: its matches in this process, with its seed.
SimTotals RunJob(const SimOptions& options, uint64_t seed, int matches);
SimTotals RunJobs(const SimOptions& options);
std::string ToJson(const SimOptions& options, const SimTotals& totals);

} // namespace ludo::sim
