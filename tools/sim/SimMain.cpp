// ludo-sim: plays matches of the real match code headless, computer against computer, and prints
// one JSON object with what happened.
//
//   ludo-sim --matches N --seats S --mode M --seed K --jobs J [--type T] [--colour C] [--team]
//            [--dice design|fair] [--levels L,L,...]
//
// --jobs runs separate processes, job j with seed K + j; their figures are added up.
// --dice picks the dice source (the game's own, or a fair die); --levels the computer level of
// each seat in turn order.
#include "SimOptions.h"
#include "SimRun.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ludo::sim::SimOptions options;
    std::string error;
    if (!ludo::sim::ParseSimOptions(args, options, error)) {
        std::fprintf(stderr, "ludo-sim: %s\n%s", error.c_str(), ludo::sim::SimHelp().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(ludo::sim::SimHelp().c_str(), stdout);
        return 0;
    }
    const ludo::sim::SimTotals totals = ludo::sim::RunJobs(options);
    std::puts(ludo::sim::ToJson(options, totals).c_str());
    return totals.failedJobs > 0 ? 1 : 0;
}
