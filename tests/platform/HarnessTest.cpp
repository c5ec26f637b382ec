/*
 * Runs the test harness on simulated time and checks what it promises to other tests. Components,
 * routines and tweens are set up after a Harness is built, RunFor or RunUntil then moves the
 * clock, and the counters they left behind are compared with exact numbers. The harness also owns
 * a data folder for Preferences, which lasts only as long as the harness object.
 */
#include "platform/testing/Harness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// A scene's worth of work: a routine that ticks every half second and a tween that loops.
struct Ticker : Component {
    int ticks = 0;
    Routine Run() {
        for (;;) {
            co_await WaitForSeconds(0.5);
            ++ticks;
        }
    }
    void Start() override { StartCoroutine(Run()); }
};

TEST(Harness, SixtySecondsOfRoutinesAndTweensRunFastAndExactly) {
    harness::Harness::Options o;
    o.fastForward = true;
    harness::Harness h(o);
    auto* g = GameObject::Create("Ticker");
    auto* t = g->AddComponent<Ticker>();
    int pulses = 0;
    tween::Sequence().AppendInterval(1.0f).AppendCallback([&] { ++pulses; }).SetLoops(-1);
    auto* mover = GameObject::Create("Mover");
    // Eight loops of 0.25 s end after 2 s, so the mover has long been at rest when the minute is
    // over.
    tween::Move(mover->transform(), {1, 0, 0}, 0.25f).SetLoops(8, tween::LoopType::Yoyo);

    h.RunFor(60.0);

    EXPECT_EQ(t->ticks, 119) << "started on the first frame, so the last half second is not yet over";
    EXPECT_EQ(pulses, 60);
    EXPECT_NEAR(mover->transform().position().x, 0, 1e-4) << "an even number of yoyo loops ends at the start";
    EXPECT_NEAR(Time::timeAsDouble(), 60.0, 1e-6);
    // 3600 is what a minute costs at sixty frames a second.
    EXPECT_LT(h.FramesRun(), 60 * 60) << "idle stretches were skipped, not stepped";
}

TEST(Harness, RunUntilNamesWhatItWaitedFor) {
    harness::Harness h;
    bool flag = false;
    auto* g = GameObject::Create("G");
    g->AddComponent<Ticker>()->Invoke([&] { flag = true; }, 0.3f);
    EXPECT_TRUE(h.RunUntil([&] { return flag; }, 1.0, "the flag"));
    auto r = h.RunUntil([] { return false; }, 0.2, "a thing that never happens");
    EXPECT_FALSE(r);
    EXPECT_NE(r.message.find("a thing that never happens"), std::string::npos);
}

TEST(Harness, FreshDataFolderIsRemovedAfterwards) {
    std::string dir;
    {
        harness::Harness h;
        // Copied out because the path is still needed once the harness is gone.
        dir = h.DataDir();
        Preferences::SetInt("x", 1);
        Preferences::Flush();
        EXPECT_TRUE(std::filesystem::exists(dir));
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
    harness::Harness h2;
    EXPECT_NE(h2.DataDir(), dir);
    // 7 is the default passed in, so getting it back means the stored 1 was not found.
    EXPECT_EQ(Preferences::GetInt("x", 7), 7) << "nothing leaks from one harness into the next";
}

} // namespace
