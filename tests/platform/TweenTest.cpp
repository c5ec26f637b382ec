/*
 * Checks the values, timing, callbacks and lifetime of tweens by moving time by hand, so each
 * expected number can be worked out from the steps taken. Value tweens run in the shared default
 * manager, which TweenTest clears before and after each test; tweens on objects run in a World
 * that TweenWorldTest builds anew for each test. A typical test makes a tween, chains settings
 * onto its handle, steps time and compares variables that the callbacks wrote. Those callbacks
 * hold references to locals of the test body, so nothing may step a leftover tween once the body
 * has returned. The ease and path checks call their functions directly and need no manager.
 */
#include "platform/tween/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
namespace tw = engine::tween;
using tw::Ease;
using tw::LoopType;

namespace {

// Value tweens without a world run in the process-wide manager, stepped by hand.
class TweenTest : public ::testing::Test {
protected:
    // The manager outlives each test, so a leftover tween would be counted by ActiveCount in the
    // next test and would write through references to dead locals.
    void SetUp() override { Manager().Clear(); }
    void TearDown() override { Manager().Clear(); }
    static tw::TweenManager& Manager() { return tw::TweenManager::Default(); }
    // The same step is given for the scaled and the unscaled clock, so tweens on either one
    // advance alike here.
    static void Step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i)
            Manager().Update(dt, dt);
    }
};

// Tweens on objects need a world; frames are stepped through it.
class TweenWorldTest : public ::testing::Test {
protected:
    // The virtual clock moves only through Tick, so the speed of the machine cannot change a
    // result.
    World world{std::make_unique<VirtualClock>()};
    void Tick(double dt, int times = 1) {
        for (int i = 0; i < times; ++i)
            world.TickWith(dt);
    }
    Transform& NewTransform(const char* name = "T") { return GameObject::Create(name)->transform(); }
};

struct EaseCase {
    Ease ease;
    float t, expected;
    // For the flash eases these two fields carry the number of flashes and the decay instead of an
    // overshoot and a period.
    float overshoot = tw::kDefaultOvershoot, period = 0;
};

TEST(TweenEase, ValuesAtFixedPoints) {
    // InBack at 0.5 with an overshoot of 1.70158 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975,
    // below zero because the curve first pulls back. The out forms mirror the in forms: OutBack
    // gives 1 + 0.0876975, and InBounce gives 1 - 0.765625.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Default, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBack, 0.5f, 1.125f, 2.0f}, // (t-1)^2 ((s+1)(t-1) + s) + 1 with s = 2
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 0.9783663f},
        {Ease::InElastic, 0.5f, -0.0528837f},
        // One flash by default: OutFlash is then an out-quad that ends at 1.
        {Ease::Flash, 0.5f, 0.5f},
        {Ease::OutFlash, 0.5f, 0.75f},
        {Ease::InFlash, 0.5f, 0.25f},
        {Ease::InOutFlash, 0.25f, 0.125f},
        // Two flashes: up and back down.
        {Ease::Flash, 0.25f, 0.5f, 2},
        {Ease::Flash, 0.5f, 1.0f, 2},
        {Ease::Flash, 1.0f, 0.0f, 2},
        {Ease::InFlash, 0.75f, 0.25f, 2},
        // Three flashes decaying: the second peak is half as high.
        {Ease::Flash, 1.0f, 0.5f, 3, 1},
        {Ease::Flash, 1.0f / 3, 1.0f, 3, 1},
        // Three flashes building up: the last peak reaches 1, the first half of it.
        {Ease::Flash, 1.0f / 3, 0.5f, 3, -1},
        {Ease::Flash, 1.0f, 1.0f, 3, -1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(tw::Evaluate(c.ease, c.t, c.overshoot, c.period), c.expected, 1e-5f)
            << "ease " << int(c.ease) << " at " << c.t << " overshoot " << c.overshoot;

    // This walks the enum by number, so an ease added between Linear and InOutFlash is covered
    // without a new row, while one placed outside that range is not.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutFlash); ++e) {
        Ease ease = Ease(e);
        EXPECT_NEAR(tw::Evaluate(ease, 0), 0, 1e-6f) << "ease " << e;
        EXPECT_NEAR(tw::Evaluate(ease, 1), 1, 1e-6f) << "ease " << e;
        // A time that is not a number must still give a finite value, or it would spread into
        // whatever the tween writes.
        EXPECT_TRUE(std::isfinite(tw::Evaluate(ease, std::nanf(""))));
    }
}

// ---- loops ----

struct LoopCase {
    // Sample times count from the start of the tween, not from the start of a loop, and must rise,
    // since the test steps by the difference between them.
    LoopType type;
    Ease ease;
    std::vector<std::pair<float, float>> samples; // time -> value
    float final;
};

TEST_F(TweenTest, LoopTypesPlayThreeTimes) {
    // Incremental at 2.5 s has two finished loops worth 10 each plus half of the third, so 25, and
    // it ends at 30. Yoyo at 1.25 s is a quarter of the way back, so 7.5; with three loops the
    // last one runs forward and ends at 10.
    const LoopCase cases[] = {
        {LoopType::Restart, Ease::Linear, {{0.5f, 5}, {1.25f, 2.5f}, {2.5f, 5}}, 10},
        {LoopType::Yoyo, Ease::Linear, {{0.5f, 5}, {1.25f, 7.5f}, {2.25f, 2.5f}}, 10},
        {LoopType::Incremental, Ease::Linear, {{0.5f, 5}, {1.25f, 12.5f}, {2.5f, 25}}, 30},
        // The way back follows the same eased curve in reverse time: out-quad at 0.75.
        {LoopType::Yoyo, Ease::OutQuad, {{0.5f, 7.5f}, {1.25f, 9.375f}}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        // The start value -1 lies outside every curve here, so a setter that was never called
        // would show.
        float value = -1;
        int steps = 0, completes = 0, kills = 0;
        tw::Float(0, 10, 1, [&](float v) { value = v; })
            .SetEase(c.ease)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; })
            .OnKill([&] { ++kills; });
        float now = 0;
        for (auto [at, expected] : c.samples) {
            Step(at - now);
            now = at;
            EXPECT_NEAR(value, expected, 1e-4f) << "at " << at;
        }
        // Five more seconds run well past the 3 s total, so a callback that fired again after the
        // end would raise the counts.
        Step(0.25f, 20);
        EXPECT_FLOAT_EQ(value, c.final);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(kills, 1) << "OnKill follows completion";
        EXPECT_EQ(Manager().ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, EndlessLoopKilledMidway) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        float value = 0;
        int steps = 0, completes = 0, kills = 0;
        tw::Tween t = tw::Float(0, 10, 1, [&](float v) { value = v; })
                          .SetEase(Ease::Linear)
                          .SetLoops(-1)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completes; })
                          .OnKill([&] { ++kills; });
        Step(0.25f, 10); // 2.5 s: third loop, half way
        EXPECT_NEAR(value, 5, 1e-4f);
        // Only the two finished loops count; the third is still half way.
        EXPECT_EQ(steps, 2);
        EXPECT_TRUE(t.IsPlaying());
        EXPECT_TRUE(std::isinf(t.Duration()));
        // Kill(true) jumps to the end of the current loop and runs OnComplete, which an endless
        // tween would never reach by itself. Kill(false) leaves the value at 5 and runs only
        // OnKill.
        t.Kill(complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_NEAR(value, complete ? 10 : 5, 1e-4f) << "completing ends the current loop";
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
        Step(0.25f);
        EXPECT_NEAR(value, complete ? 10 : 5, 1e-4f);
    }
}

// ---- timing and callbacks ----

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadAfterIt) {
    float x = 0;
    std::vector<std::string> log;
    // The start is not given but read through the getter, and that happens when the delay ends,
    // not when the tween is made.
    tw::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { log.push_back("start x=" + std::to_string(int(x))); })
        .OnComplete([&] { log.push_back("complete"); });
    Step(0.25f);
    x = 4; // changed during the delay: the tween starts from here
    Step(0.2f);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(x, 4);
    // 0.25 + 0.2 + 0.05 reaches the 0.5 s delay exactly, so OnStart runs and still sees the
    // untouched 4.
    Step(0.05f); // delay over, nothing played yet
    ASSERT_EQ(log, (std::vector<std::string>{"start x=4"}));
    Step(0.5f);
    // Half way from 4 to 10 is 7; a start read at creation would have given 5.
    EXPECT_NEAR(x, 7, 1e-4f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(log.back(), "complete");
}

TEST_F(TweenTest, CompletingBeforeTheDelayEndsStartsAndEnds) {
    float x = 2;
    std::vector<std::string> log;
    tw::Tween t = tw::To([&] { return x; }, [&](float v) { x = v; }, 3.0f, 1)
                      .SetRelative()
                      .SetDelay(5)
                      .OnStart([&] { log.push_back("start"); })
                      .OnComplete([&] { log.push_back("complete"); })
                      .OnKill([&] { log.push_back("kill"); });
    Step(0.5f);
    // The tween is still waiting, so Complete has to start it first: it reads 2, adds the relative
    // 3 and ends at 5. This is why "start" is logged before "complete".
    t.Complete();
    EXPECT_FLOAT_EQ(x, 5) << "the relative end is read from the start value at that moment";
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(TweenTest, FadeChangesOnlyAlpha) {
    engine::Color c{1, 0, 0, 1};
    tw::Fade(
        ObjectId{}, [&] { return c; }, [&](engine::Color v) { c = v; }, 0, 1)
        .SetEase(Ease::Linear);
    Step(0.5f);
    // The fade reads the colour anew at each update and replaces only alpha. A colour stored at
    // the start would undo this green.
    c.g = 1; // someone else tints it meanwhile
    Step(0.25f);
    EXPECT_EQ(c, (engine::Color{1, 1, 0, 0.25f}));
}

TEST_F(TweenTest, ZeroDurationAppliesEndOnFirstUpdate) {
    float value = 0;
    int completes = 0;
    // A duration of zero must not be divided by. The end value and OnComplete both come in the
    // first update, and neither comes at creation.
    tw::Float(0, 3, 0, [&](float v) { value = v; }).OnComplete([&] { ++completes; });
    EXPECT_EQ(value, 0) << "nothing before the first update";
    Step(0.016f);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, IntTweenCallsOnEveryChangeAndEndsExactly) {
    std::vector<int> seen;
    tw::Int(0, 4, 1, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    // Twelve steps run past the end at 1 s. The first gives 0.4, reported as 0, and later steps
    // that round to the number already reported make no call, so only five calls are seen.
    Step(0.1f, 12);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));

    seen.clear();
    // Out-back rises about a tenth above its end, to 11 here, before settling on 10, so the same
    // number may come twice but not twice in a row.
    tw::Int(0, 10, 0.3f, [&](int v) { seen.push_back(v); }).SetEase(Ease::OutBack);
    Step(0.02f, 20);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 10);
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 10) << "out-back overshoots";
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_NE(seen[i], seen[i - 1]);

    seen.clear();
    // Near this size a float can hold only multiples of 128, so a trip through float would give
    // 1234567936. The end therefore has to come from the integer itself.
    tw::Int(5, 1234567890, 0, [&](int v) { seen.push_back(v); });
    Step(0.016f);
    EXPECT_EQ(seen, (std::vector<int>{1234567890})) << "large values land exactly";
}

TEST_F(TweenTest, TweenCreatedInCallbackStartsNextUpdate) {
    float second = -1;
    // The handle lives outside the callback so that the test can still ask about the inner tween
    // after the callback has returned.
    tw::Tween inner;
    tw::Float(0, 1, 0.1f, [](float) {}).OnComplete([&] {
        inner = tw::Float(0, 1, 1, [&](float v) { second = v; }).SetEase(Ease::Linear);
    });
    Step(0.1f);
    EXPECT_TRUE(inner.IsActive());
    EXPECT_EQ(second, -1) << "not advanced in the update that created it";
    // The inner tween gets just this step, 0.25 of its 1 s. Had it also been given the step that
    // made it, the value would be 0.35.
    Step(0.25f);
    EXPECT_NEAR(second, 0.25f, 1e-5f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensSafely) {
    int updates = 0, kills = 0;
    tw::Tween self;
    // The callback captures the handle by reference because the tween does not exist yet when the
    // lambda is written; self is filled in before the first step.
    self = tw::Float(0, 1, 1, [](float) {}).OnUpdate([&] {
        ++updates;
        self.Kill(); // itself, from inside its own callback
        tw::Float(0, 1, 0.5f, [](float) {});
    });
    self.OnKill([&] { ++kills; });
    tw::Tween other = tw::Float(0, 1, 1, [](float) {});
    // This start callback completes another tween and then kills everything, its own tween
    // included, while the manager is still inside its update.
    tw::Float(0, 1, 1, [](float) {}).OnStart([&] {
        other.Kill(true);
        tw::KillAll();
    });
    Step(0.1f);
    EXPECT_EQ(updates, 1);
    // self is killed by its own callback and KillAll also runs in that step, yet OnKill is
    // reported once.
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(other.IsActive());
    // The tween made inside the OnUpdate callback, or any record freed there, must not bring the
    // dead tween's callbacks back.
    Step(0.1f, 3);
    EXPECT_EQ(updates, 1);

    // A dead or empty handle is safe to use.
    tw::Tween empty;
    empty.SetEase(Ease::OutBack).SetLoops(2).OnComplete([] {}).Kill(true);
    empty.Pause();
    empty.Restart();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(self.IsPlaying());
    EXPECT_EQ(self.Elapsed(), 0);
}

TEST_F(TweenTest, PauseAndRestart) {
    float value = 0;
    tw::Tween t = tw::Float(0, 10, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Step(0.5f);
    t.Pause();
    // Time spent paused is not made up later: after Play the tween goes on from 0.5 s, and a
    // quarter second more gives 7.5.
    Step(0.5f);
    EXPECT_NEAR(value, 5, 1e-4f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(0.25f);
    EXPECT_NEAR(value, 7.5f, 1e-4f);
    // Restart writes the start value at once, without waiting for an update, and sets the elapsed
    // time back to zero.
    t.Restart();
    EXPECT_EQ(value, 0) << "restart puts the start value back";
    Step(0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-5f);
}

// ---- sequences ----

TEST_F(TweenTest, SequenceOrdersAppendJoinInsertIntervalsAndCallbacks) {
    std::vector<std::pair<std::string, float>> log;
    float clock = 0;
    // The label is captured by value because the parameter is gone when mark returns. The clock is
    // captured by reference so that it is read when the callback runs.
    auto mark = [&](std::string what) { return [&, what] { log.push_back({what, clock}); }; };
    auto item = [&](const char* name, float duration) {
        return tw::Float(0, 1, duration, [](float) {})
            .OnStart(mark(std::string(name) + "+"))
            .OnComplete(mark(std::string(name) + "-"));
    };
    // Append adds at the current end, Join starts together with the last appended item, and Insert
    // takes a time counted from the start. PrependInterval then shifts everything already placed
    // by 0.2 s, which is why the times beside the calls are later than the numbers given.
    tw::Sequence s;
    s.Append(item("a", 1))                    // 0.2 .. 1.2 after the prepended interval
        .Join(item("b", 0.5f).SetDelay(0.1f)) // 0.3 .. 0.8: its delay counts inside
        .AppendInterval(0.5f)                 // 1.2 .. 1.7
        .AppendCallback(mark("cb"))           // 1.7
        .Append(item("c", 0.3f))              // 1.7 .. 2.0
        .Insert(0.5f, item("d", 0.2f))        // 0.7 .. 0.9 (before the prepend)
        .InsertCallback(0, mark("first"))     // 0.2
        .PrependInterval(0.2f)
        .OnStart(mark("seq+"))
        .OnComplete(mark("seq-"));
    // The total is 0.2 prepended, 1 for a, 0.5 of waiting and 0.3 for c; b and d lie inside that
    // span and add nothing.
    EXPECT_NEAR(s.Duration(), 2.0f, 1e-5f);
    for (int i = 0; i < 240 && s.IsActive(); ++i) {
        // The clock is set to the time at the end of the step before stepping, so callbacks run by
        // that step log that time.
        clock = float(i + 1) * 0.01f;
        Step(0.01f);
    }
    // The sequence itself starts in the first step, before its prepended wait is over. Where times
    // are equal the order still matters: cb comes before c+, and c- before seq-.
    const std::vector<std::pair<std::string, float>> expected = {
        {"seq+", 0.01f}, {"a+", 0.2f}, {"first", 0.2f}, {"b+", 0.3f}, {"d+", 0.7f}, {"b-", 0.8f},
        {"d-", 0.9f},    {"a-", 1.2f}, {"cb", 1.7f},    {"c+", 1.7f}, {"c-", 2.0f}, {"seq-", 2.0f},
    };
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].first, expected[i].first) << i;
        // An event on a step boundary may fall into the next 0.01 s step through float rounding,
        // so the limit is just over one step.
        EXPECT_NEAR(log[i].second, expected[i].second, 0.011f) << log[i].first;
    }
}

TEST_F(TweenTest, SequenceLoopsAndWholeJumps) {
    struct Case {
        LoopType type;
        float at, expected;
    };
    // One nested tween 0 -> 10 over 1 s, the sequence looped twice.
    for (Case c : {Case{LoopType::Restart, 1.25f, 2.5f}, Case{LoopType::Yoyo, 1.25f, 7.5f}}) {
        float value = -1;
        int steps = 0;
        tw::Sequence s;
        s.Append(tw::Float(0, 10, 1, [&](float v) { value = v; }).SetEase(Ease::Linear))
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        // At 1.25 s the second loop is a quarter done: Restart has begun again and reads 2.5,
        // while Yoyo has come back from 10 to 7.5.
        Step(0.25f, 5);
        EXPECT_NEAR(value, c.expected, 1e-4f) << int(c.type);
        // This passes the 2 s total. With two loops Yoyo ends on its way back, at 0, and Restart
        // ends at 10.
        Step(0.25f, 4);
        EXPECT_NEAR(value, c.type == LoopType::Yoyo ? 0 : 10, 1e-4f);
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(s.IsActive());
    }

    // One big step runs every item in timeline order.
    std::vector<std::string> log;
    float x = 0;
    tw::Sequence big;
    // The first tween brings x to 5, then the callback runs, and the relative tween must read that
    // 5 to end at 7. A start read too early, from a value part of the way up, would end lower.
    big.Append(tw::To([&] { return x; }, [&](float v) { x = v; }, 5.0f, 0.5f))
        .AppendCallback([&] { log.push_back("cb x=" + std::to_string(int(x))); })
        .Append(tw::To([&] { return x; }, [&](float v) { x = v; }, 2.0f, 0.5f).SetRelative())
        .OnComplete([&] { log.push_back("done x=" + std::to_string(int(x))); });
    Step(0.3f);
    Step(0.3f); // covers the end of the first tween, the callback and the second tween's start
    Step(0.3f, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"cb x=5", "done x=7"}))
        << "the second tween starts from where the first ended";
}

TEST_F(TweenTest, KillingASequenceWithCompleteSkipsInnerCallbacks) {
    float a = 0, b = 0;
    int inner = 0, completes = 0;
    tw::Sequence s;
    s.Append(tw::Float(0, 1, 1, [&](float v) { a = v; }).OnComplete([&] { ++inner; }))
        .AppendCallback([&] { ++inner; })
        .Append(tw::Float(0, 2, 1, [&](float v) { b = v; }))
        .OnComplete([&] { ++completes; });
    Step(0.5f);
    // The first tween is half way and the second has not begun, yet both are put at their ends.
    // Callbacks inside the sequence are passed over, and only the sequence's own OnComplete runs.
    s.Kill(true);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, NestedTweensAreOwnedBySequence) {
    float value = 0;
    tw::Tween child = tw::Float(0, 1, 1, [&](float v) { value = v; });
    tw::Sequence s;
    // Append hands the tween over to the sequence. The old handle still answers questions, but it
    // can no longer end the tween by itself.
    s.Append(child);
    EXPECT_EQ(Manager().ActiveCount(), 1u) << "only the sequence counts";
    child.Kill(); // refused: the sequence owns it
    EXPECT_TRUE(child.IsActive());
    s.Kill();
    EXPECT_FALSE(child.IsActive()) << "killing the sequence ends its tweens";
}

TEST_F(TweenTest, NextEventInSkipsOverWaits) {
    const double inf = std::numeric_limits<double>::infinity();
    // With nothing waiting the answer is infinity, not zero, because zero means that the next
    // frame is needed. The argument picks the clock: true for unscaled tweens.
    EXPECT_EQ(Manager().NextEventIn(false), inf);
    tw::DelayedCall(2, [] {});
    tw::Sequence waits;
    waits.AppendInterval(0.75f).AppendCallback([] {}).AppendInterval(5);
    tw::DelayedCall(
        0.5f, [] {}, true);
    EXPECT_DOUBLE_EQ(Manager().NextEventIn(false), 0) << "a new sequence starts next update";
    Step(0.25f);
    // The sequence's callback is due at 0.75 s and the delayed call at 2 s; after 0.25 s the
    // nearer one is 0.5 s away.
    EXPECT_NEAR(Manager().NextEventIn(false), 0.5, 1e-6) << "the sequence's callback comes first";
    EXPECT_NEAR(Manager().NextEventIn(true), 0.25, 1e-6);
    Step(0.5f);
    // At 0.75 s the callback is done. The sequence has 5 s of waiting left, so the delayed call, 2
    // - 0.75 = 1.25 s away, is now the nearest.
    EXPECT_NEAR(Manager().NextEventIn(false), 1.25, 1e-6) << "then the delayed call";
    tw::Float(0, 1, 1, [](float) {}).SetDelay(0.1f);
    // A tween still in its delay counts as waiting and asks for no frames until the delay is over.
    EXPECT_NEAR(Manager().NextEventIn(false), 0.1, 1e-6);
    Step(0.1f);
    EXPECT_EQ(Manager().NextEventIn(false), 0) << "an animating tween needs every frame";
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    tw::DelayedCall(0.5f, [&] { ++calls; });
    Step(0.25f);
    EXPECT_EQ(calls, 0);
    // The two steps add up to exactly 0.5 s, so a call is due when its delay is reached, not only
    // when it is passed.
    Step(0.25f);
    EXPECT_EQ(calls, 1);
    Step(0.25f, 4);
    EXPECT_EQ(calls, 1);
}

// A plain delayed call ends in its own step: the handle goes, the record is reused cleanly, and
// one that gave itself a kill callback while running still gets it.
TEST_F(TweenTest, DelayedCallEndsAsIfKilled) {
    int calls = 0, kills = 0;
    tw::Tween self;
    // OnKill is added while the call is already running, so the manager has to look for a kill
    // callback after the call returns, not before.
    self = tw::DelayedCall(0.5f, [&] {
        ++calls;
        self.OnKill([&] { ++kills; });
    });
    tw::Tween plain = tw::DelayedCall(0.5f, [&] { ++calls; });
    tw::Tween killedInside;
    // Killing the call from inside its own callback must not end the record a second time when the
    // callback returns.
    killedInside = tw::DelayedCall(0.5f, [&] {
        ++calls;
        killedInside.Kill();
    });
    EXPECT_EQ(Manager().ActiveCount(), 3u);
    Step(0.5f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(plain.IsActive());
    EXPECT_FALSE(killedInside.IsActive());
    EXPECT_EQ(Manager().ActiveCount(), 0u);

    int later = 0;
    // The three records above are free by now, so this call may take one of them over.
    tw::Tween next = tw::DelayedCall(0.25f, [&] { ++later; });
    EXPECT_TRUE(next.IsActive());
    EXPECT_FALSE(plain.IsActive()) << "an old handle does not name the reused record";
    Step(0.25f);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(kills, 1) << "a reused record carries no old kill callback";
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST(TweenPath, PassesThroughPointsAtConstantSpeed) {
    tw::TweenPath path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, tw::PathType::CatmullRom, 10);
    EXPECT_EQ(path.Evaluate(0), Vec3(0, 0, 0));
    EXPECT_EQ(path.Evaluate(1), Vec3(3, 1, 0));
    std::vector<Vec3> samples;
    for (int i = 0; i <= 300; ++i)
        samples.push_back(path.Evaluate(float(i) / 300));
    // Catmull-Rom curves go through their points, so some sample must lie close to each one; the
    // limit allows for the spacing between samples.
    for (Vec3 p : path.Points()) {
        float best = 1e9f;
        for (Vec3 s : samples)
            best = std::min(best, Distance(s, p));
        EXPECT_LT(best, 0.02f) << p.x;
    }
    // Equal steps in time must cover equal distance along the curve. Without a correction for
    // length, a curve of this kind runs faster on some parts than on others.
    float step = path.Length() / 300;
    for (size_t i = 1; i < samples.size(); ++i)
        EXPECT_NEAR(Distance(samples[i], samples[i - 1]), step, step * 0.1f);

    tw::TweenPath line({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, tw::PathType::Linear);
    EXPECT_FLOAT_EQ(line.Length(), 4);
    // Three quarters of the length 4 is 3: the first leg takes 2, which leaves 1 up the second, so
    // the point is (2, 1, 0).
    EXPECT_EQ(line.Evaluate(0.75f), Vec3(2, 1, 0));
}

// ---- tweens on objects ----

TEST_F(TweenWorldTest, RotateFastBeyond360AndFast) {
    Transform& wheel = NewTransform("Wheel");
    tw::LocalRotate(wheel, {0, 0, 720}, 1, tw::RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tick(0.25, 2);
    EXPECT_NEAR(wheel.localEulerAngles().z, 360, 1e-3f) << "unwrapped: half way is one whole turn";
    Tick(0.25, 2);
    EXPECT_FLOAT_EQ(wheel.localEulerAngles().z, 720);

    Transform& dial = NewTransform("Dial");
    dial.SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees forward through 360. Going by plain numbers would
    // turn back 340 degrees.
    tw::LocalRotate(dial, {0, 0, 10}, 1, tw::RotateMode::Fast).SetEase(Ease::Linear);
    Tick(0.25, 2);
    // Half way the angle may be stored as 0, as 360 or slightly to either side. Folding it into
    // one turn and taking the distance to the nearer end accepts them all.
    float z = std::fmod(dial.localEulerAngles().z + 360.0f, 360.0f);
    EXPECT_NEAR(std::min(z, 360 - z), 0, 1e-3f) << "the short way through 0, not back through 180";
    Tick(0.25, 2);
    EXPECT_FLOAT_EQ(dial.localEulerAngles().z, 10);

    Transform& knob = NewTransform("Knob");
    knob.SetLocalEulerAngles({0, 0, 30});
    // This mode adds to the starting angle, so 30 + 90 ends at 120; the other modes treat the
    // vector as the target.
    tw::LocalRotate(knob, {0, 0, 90}, 0.5f, tw::RotateMode::LocalAxisAdd);
    Tick(0.25, 3);
    EXPECT_FLOAT_EQ(knob.localEulerAngles().z, 120);
}

TEST_F(TweenWorldTest, IncrementalRotationKeepsSpinning) {
    Transform& ring = NewTransform("Ring");
    tw::Tween spin = tw::LocalRotate(ring, {0, 0, 360}, 1, tw::RotateMode::FastBeyond360)
                         .SetEase(Ease::Linear)
                         .SetLoops(-1, LoopType::Incremental);
    Tick(0.25, 14); // 3.5 s
    // Three and a half turns make 3.5 * 360 = 1260. The angle is kept unwrapped, so each loop
    // begins where the last one ended.
    EXPECT_NEAR(ring.localEulerAngles().z, 1260, 1e-2f);
    EXPECT_EQ(spin.CompletedLoops(), 3);

    Transform& walker = NewTransform("Walker");
    tw::LocalMove(walker, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(4, LoopType::Incremental);
    // Four loops of 0.5 s end at 2 s and each adds 1 to x, so the walker stops at 4 and the ninth
    // tick changes nothing.
    Tick(0.25, 9);
    EXPECT_NEAR(walker.localPosition().x, 4, 1e-4f);
}

TEST_F(TweenWorldTest, KillByHandleTargetAndAll) {
    enum class Mode { Handle, Target, TransformTarget, All };
    for (Mode mode : {Mode::Handle, Mode::Target, Mode::TransformTarget, Mode::All}) {
        for (bool complete : {false, true}) {
            // The trace is one number for both settings: 5 means TransformTarget (2 * 2) with
            // complete set (+ 1).
            SCOPED_TRACE(int(mode) * 2 + complete);
            Transform& t = NewTransform();
            Transform& bystander = NewTransform("Bystander");
            int completes = 0, kills = 0;
            tw::Tween move =
                tw::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
            move.OnKill([&] { ++kills; });
            // This tween is on another object, so it shows whether a kill by target reaches too
            // far.
            tw::Tween other = tw::LocalMove(bystander, {10, 0, 0}, 1);
            EXPECT_TRUE(tw::IsTweening(t));
            Tick(0.25);
            switch (mode) {
            case Mode::Handle:
                move.Kill(complete);
                break;
            case Mode::Target:
                // The tween was made on the transform, yet naming its game object must find it
                // too.
                tw::Kill(&t.gameObject(), complete);
                break;
            case Mode::TransformTarget:
                tw::Kill(t, complete);
                break;
            case Mode::All:
                tw::KillAll(complete);
                break;
            }
            EXPECT_FALSE(move.IsActive());
            EXPECT_FALSE(tw::IsTweening(t));
            EXPECT_NEAR(t.localPosition().x, complete ? 10 : 2.5f, 1e-4f);
            EXPECT_EQ(completes, complete ? 1 : 0);
            EXPECT_EQ(kills, 1);
            EXPECT_EQ(other.IsActive(), mode != Mode::All);
            // The bystander's tween is still running in every mode but All. Ending it here keeps
            // it out of the next round.
            tw::KillAll();
        }
    }
}

TEST_F(TweenWorldTest, DestroyedTargetStopsSilently) {
    GameObject* g = GameObject::Create("Doomed");
    int calls = 0;
    float v = 0;
    // This tween belongs to the object through its transform. The float tween below has no target
    // and depends on SetLink to end with the object.
    tw::LocalMove(g->transform(), {5, 0, 0}, 1).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    tw::Float(0, 1, 1, [&](float x) { v = x; }).SetLink(g).OnKill([&] { ++calls; });
    tw::Sequence s;
    s.Append(tw::Scale(g->transform(), 2.0f, 0.5f)).AppendInterval(1);
    Tick(0.1);
    GameObject::Destroy(g);
    Tick(0.1); // destroyed at the end of this frame
    // The value is taken once the object is gone. If the linked tween still ran, the next twenty
    // ticks would move it.
    float seen = v;
    Tick(0.1, 20);
    // When the object is destroyed its tweens end without any callback, not even OnKill, since
    // callbacks could reach for what no longer exists.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(v, seen);
    EXPECT_FALSE(s.IsActive()) << "the sequence is not bound to the object: it played to its end";
    EXPECT_EQ(tw::TweensCount(), 0u);
}

TEST_F(TweenWorldTest, UnscaledTweensRunAtTimeScaleZero) {
    // The time scale is shared by the whole process and not kept in the world, so it is set back
    // to 1 at the end for the tests that follow.
    Time::SetTimeScale(0);
    Transform& t = NewTransform();
    tw::LocalMoveX(t, 4, 1).SetEase(Ease::Linear).SetUpdate(true);
    float scaled = 0;
    tw::Float(0, 1, 1, [&](float v) { scaled = v; });
    int calls = 0;
    tw::DelayedCall(
        0.5f, [&] { ++calls; }, true);
    Tick(0.25, 2);
    // Half of the 1 s has passed on the unscaled clock, so x is 2 of 4, while the scaled tween has
    // been given no time at all.
    EXPECT_NEAR(t.localPosition().x, 2, 1e-4f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(calls, 1);
    Time::SetTimeScale(1);
}

TEST_F(TweenWorldTest, AxisTweensCombine) {
    Transform& t = NewTransform();
    // Each axis tween writes its own component only. If they wrote whole vectors, the X and Y
    // tweens would undo each other and z could lose its 3.
    t.SetLocalPosition({0, 0, 3});
    tw::LocalMoveX(t, 2, 1).SetEase(Ease::Linear);
    tw::LocalMoveY(t, 4, 1).SetEase(Ease::Linear);
    tw::ScaleY(t, 3, 1).SetEase(Ease::Linear);
    Tick(0.25, 2);
    EXPECT_EQ(t.localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(t.localScale(), Vec3(1, 2, 1));
}

TEST_F(TweenWorldTest, PathPassesThroughWaypointsAndEndsOnLast) {
    Transform& coin = NewTransform("Coin");
    coin.SetPosition({-1, 0, 0});
    const std::vector<Vec3> points = {{0, 2, 0}, {2, -1, 0}, {3, 0, 0}};
    tw::Path(coin, points, 1, tw::PathType::CatmullRom, tw::PathMode::Sidescroller2D).SetEase(Ease::Linear);
    std::vector<Vec3> seen;
    // 200 ticks of 0.005 s make up the whole 1 s duration, so the last sample is the end of the
    // path.
    for (int i = 0; i < 200; ++i) {
        Tick(0.005);
        seen.push_back(coin.position());
    }
    for (Vec3 p : points) {
        float best = 1e9f;
        for (Vec3 s : seen)
            best = std::min(best, Distance(s, p));
        EXPECT_LT(best, 0.05f) << p.x << "," << p.y;
    }
    EXPECT_EQ(coin.position(), Vec3(3, 0, 0));
}

TEST_F(TweenWorldTest, JumpLandsExactlyAndPeaksNearPower) {
    for (int jumps : {1, 2}) {
        Transform& pawn = NewTransform("Pawn");
        // The numbers after the target are the height of 0.5, the count of jumps and the whole
        // duration of 0.4 s; with two jumps each hop takes 0.2 s.
        tw::Jump(pawn, {2, 0, 0}, 0.5f, jumps, 0.4f);
        float peak = 0;
        int rises = 0;
        float lastY = 0;
        bool rising = false;
        for (int i = 0; i < 60; ++i) {
            Tick(1.0 / 120);
            Vec3 p = pawn.position();
            peak = std::max(peak, p.y);
            // A rise counts only when the frame before was not rising, so each hop adds one
            // however many frames it climbs for.
            if (p.y > lastY && !rising) ++rises;
            rising = p.y > lastY;
            lastY = p.y;
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 2.0001f);
        }
        EXPECT_EQ(pawn.position(), Vec3(2, 0, 0));
        // Frames sample the arc every 1/120 s and may miss its very top, which is why the peak has
        // a tolerance while the landing is compared exactly.
        EXPECT_NEAR(peak, 0.5f, 0.02f);
        EXPECT_EQ(rises, jumps);
    }
}

// When nothing is drawn, a tween that only moves a picture ends at once (finite) or stands still
// (endless); a tween that calls back, or a value tween, plays as it would on screen.
TEST_F(TweenWorldTest, PictureOnlyTweensSkipTheirFramesWhenNothingIsDrawn) {
    world.SetDrawsNothing(true);
    Transform& slide = NewTransform("Slide");
    Transform& spin = NewTransform("Spin");
    Transform& step = NewTransform("Step");
    // Nothing listens to this tween, so it goes to its end in the first update and skips both the
    // 1 s delay and the 2 s move.
    tw::Tween slideTween = tw::Move(slide, {4, 0, 0}, 2).SetDelay(1);
    tw::Tween spinTween = tw::LocalRotate(spin, {0, 0, 360}, 1, tw::RotateMode::FastBeyond360)
                              .SetEase(Ease::Linear)
                              .SetLoops(-1, LoopType::Incremental);
    int done = 0;
    // The completion callback makes this move visible to other code, so it has to take its real 1
    // s even with nothing drawn.
    tw::Move(step, {2, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    float value = 0;
    tw::Float(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
    EXPECT_EQ(world.ModulesNextEventIn(false), 0) << "the finite one still wants its one update";
    Tick(0.25, 2);
    EXPECT_EQ(slide.position(), Vec3(4, 0, 0));
    EXPECT_FALSE(slideTween.IsActive());
    EXPECT_TRUE(spinTween.IsActive());
    EXPECT_EQ(spin.localEulerAngles().z, 0);
    EXPECT_NEAR(step.position().x, 1, 1e-5f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    EXPECT_EQ(done, 0);
    Tick(0.25, 2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(world.ModulesNextEventIn(false), std::numeric_limits<double>::infinity())
        << "a spin that stands still needs no frames";

    // Drawn again, the endless one picks up where it stood.
    world.SetDrawsNothing(false);
    // One quarter second gives a quarter turn, 90. The second spent undrawn is not made up; if it
    // were, the angle would read 450.
    Tick(0.25);
    EXPECT_NEAR(spin.localEulerAngles().z, 90, 1e-3f);
}

// A tween's time starts when it is made: one made during a frame (here from a delayed call due in
// a long frame, before the tweens' update) is given none of that frame, while one made between
// frames is given the whole next frame, on the scaled clock and the unscaled one alike.
TEST_F(TweenWorldTest, TweenTimeStartsWhenItIsMade) {
    const float savedMaxDelta = Time::maximumDeltaTime();
    // The limit would otherwise cut the 2 s frame below short. It is shared state, so the old
    // value is kept and put back at the end.
    Time::SetMaximumDeltaTime(5);
    for (const bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        // Scaled time stands still in the unscaled round, so a delay that used the wrong clock
        // would never fire.
        Time::SetTimeScale(unscaled ? 0.0f : 1.0f); // the unscaled one runs on its own clock
        auto now = [unscaled] { return unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); };
        double madeAt = -1, firedAt = -1, betweenFiredAt = -1;
        world.scheduler().After(
            {}, 0.25,
            [&] {
                madeAt = now();
                tw::DelayedCall(
                    0.5f, [&] { firedAt = now(); }, unscaled);
            },
            unscaled);
        Tick(2); // the call is due a quarter into this frame and runs at its end
        ASSERT_GE(madeAt, 0);
        EXPECT_LT(firedAt, 0) << "a frame's time went to a delay made at its end";
        Tick(0.4);
        EXPECT_LT(firedAt, 0);
        // The 0.4 s and 0.2 s frames bring the total to 0.6 s. The delay ends at 0.5 s, but calls
        // run in whole frames, so 0.6 is the time seen.
        Tick(0.2);
        EXPECT_NEAR(firedAt - madeAt, 0.6, 1e-6) << "runs in the first frame past its delay";

        const double before = now();
        tw::DelayedCall(
            0.5f, [&] { betweenFiredAt = now(); }, unscaled);
        // The frame is exactly as long as the delay, so the call runs only if the tween is given
        // the whole frame.
        Tick(0.5);
        EXPECT_NEAR(betweenFiredAt, before + 0.5, 1e-6) << "a delay made between frames runs in the next";
    }
    Time::SetTimeScale(1);
    Time::SetMaximumDeltaTime(savedMaxDelta);
}

// A freed record drops its callbacks; a callback's captured state that makes a tween when it is
// destroyed gets a fresh record, and the record it came from is reused cleanly.
TEST_F(TweenTest, DestroyingACallbackMayMakeATween) {
    struct MakesOnDestroy {
        std::shared_ptr<int> made;
        ~MakesOnDestroy() {
            // The pointer is copied into the new tween's callback because this object is being
            // destroyed. An object whose pointer was never set makes no tween.
            if (made) tw::Float(0, 1, 0.1f, [m = made](float) { ++*m; });
        }
    };
    auto made = std::make_shared<int>(0);
    {
        // When the block ends, the completion callback holds the last reference, so the destructor
        // runs at the moment the manager drops that callback.
        auto holder = std::make_shared<MakesOnDestroy>();
        holder->made = made;
        tw::Float(0, 1, 0.1f, [](float) {}).OnComplete([holder] {});
    }
    Step(0.1f); // completes and frees the first; its callback's holder makes the second
    // The first tween is gone and the one counted is the tween made during its destruction, which
    // has not yet been given any time.
    EXPECT_EQ(tw::TweensCount(), 1u);
    Step(0.1f);
    EXPECT_GT(*made, 0);
    EXPECT_EQ(tw::TweensCount(), 0u);
    tw::Tween again = tw::Float(0, 2, 1, [](float) {});
    // Earlier tweens lasted 0.1 s, so a duration or loop count left behind in the record would
    // show here.
    EXPECT_EQ(again.Duration(), 1) << "a reused record starts from its defaults";
    EXPECT_EQ(again.CompletedLoops(), 0);
}

} // namespace
