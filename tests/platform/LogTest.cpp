#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using engine::Log;

// A reader that counts its own warnings must not see another thread's, and no line is lost when
// several threads write at once.
TEST(Log, WarningsFromOtherThreadsCountOverallButNotAsThisThreads) {
    Log::SetConsole(false);
    const int overallBefore = Log::WarningCount();
    const int mineBefore = Log::ThreadWarningCount();
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([] {
            for (int i = 0; i < 250; ++i)
                Log::Warn("worker warning {}", i);
        });
    Log::Warn("main thread warning");
    for (auto& w : workers)
        w.join();
    Log::SetConsole(true);
    EXPECT_EQ(Log::WarningCount() - overallBefore, 1001);
    EXPECT_EQ(Log::ThreadWarningCount() - mineBefore, 1);
}

// The faults of the old home-made formatter: precision fields printed themselves, and braces and
// argument order could not be controlled.
TEST(Log, LinesAreFormattedWithFullFormatSpecs) {
    Log::SetConsole(false);
    Log::Warn("{0:.2f} s, {1:>4}|, {{literal}}, {2} before {1}", 1.0 / 3.0, 7, "b");
    EXPECT_EQ(Log::LastProblem(), "0.33 s,    7|, {literal}, b before 7");
    Log::Error("{} of {}", std::string("one"), std::string_view("two"));
    EXPECT_EQ(Log::LastProblem(), "one of two");
    Log::SetConsole(true);
}
