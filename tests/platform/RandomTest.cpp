#include "platform/core/Random.h"
#include "platform/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <thread>
#include <vector>

using namespace engine;

namespace {
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::ClearForced(); }
    void TearDown() override { Random::ClearForced(); }
};
} // namespace

TEST_F(RandomTest, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(Random::Value());
            out.push_back(Random::Range(1, 7));
            out.push_back(Random::Range(-2.0f, 2.0f));
        }
        return out;
    };
    Random::Seed(1234);
    const auto a = draw();
    Random::Seed(1234);
    EXPECT_EQ(draw(), a);
    Random::Seed(1235);
    EXPECT_NE(draw(), a);
}

// Saved matches and seeded simulations rely on every seed keeping its sequence: draws follow the
// standard 64-bit Mersenne Twister (top 53 bits) across several refills of its state.
TEST_F(RandomTest, DrawsFollowTheStandardTwister) {
    for (const uint64_t seed : {uint64_t(0), uint64_t(5), uint64_t(5489), ~uint64_t(0)}) {
        std::mt19937_64 reference(seed);
        Random::Seed(seed);
        for (int i = 0; i < 1000; ++i) {
            const double expected = double(reference() >> 11) * 0x1.0p-53;
            ASSERT_EQ(Random::Value(), expected) << "seed " << seed << ", draw " << i;
        }
    }
}

// The first thread to draw owns the streams and draws without a lock; another thread drawing at the
// same moment gets a stream of its own, seeded on its own, and shifts nothing of the owner's.
TEST_F(RandomTest, AnotherThreadDrawsFromItsOwnStream) {
    Random::Seed(5);
    (void)Random::Value(); // this thread owns the streams (it may already)
    Random::Seed(5);
    std::vector<double> theirs;
    std::thread other([&theirs] {
        Random::Seed(77);
        Random::PushForced({0.5});
        theirs.push_back(Random::Value());
        for (int i = 0; i < 2000; ++i) {
            theirs.push_back(Random::Value());
            (void)Random::CosmeticRange(0, 6);
        }
    });
    std::mt19937_64 reference(5);
    for (int i = 0; i < 2000; ++i) {
        const double expected = double(reference() >> 11) * 0x1.0p-53;
        ASSERT_EQ(Random::Value(), expected) << "draw " << i;
    }
    other.join();
    EXPECT_EQ(Random::ForcedPending(), 0u);
    ASSERT_EQ(theirs.size(), 2001u);
    EXPECT_EQ(theirs[0], 0.5);
    std::mt19937_64 own(77);
    for (size_t i = 1; i < theirs.size(); ++i)
        ASSERT_EQ(theirs[i], double(own() >> 11) * 0x1.0p-53) << "their draw " << i;
}

TEST_F(RandomTest, RangesStayInBounds) {
    Random::Seed(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 5000; ++i) {
        const int d = Random::Range(1, 7);
        ASSERT_GE(d, 1);
        ASSERT_LT(d, 7);
        sawMin |= d == 1;
        sawMax |= d == 6;
        const double v = Random::Value();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        const float f = Random::Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        ASSERT_LE(Random::InsideUnitCircle().Length(), 1.0f + 1e-6f);
        ASSERT_LE(Random::InsideUnitSphere().Length(), 1.0f + 1e-6f);
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);

    // Empty and reversed ranges.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    const float r = Random::Range(2.0f, 1.0f);
    EXPECT_GE(r, 1.0f);
    EXPECT_LE(r, 2.0f);
    EXPECT_EQ(Random::Range(4, 5), 4);
}

TEST_F(RandomTest, ForcedValuesMapAsDocumented) {
    struct Case {
        double forced;
        int min, max, expected;
    };
    const Case cases[] = {
        {0.0, 1, 7, 1},    {5.5 / 6, 1, 7, 6}, {0.999999, 1, 7, 6}, {0.5, 0, 2, 1},     {0.49, 0, 2, 0},
        {0.5, -10, 10, 0}, {1.0, 1, 7, 6},     {-0.5, 1, 7, 1},     {2.0 / 3, 0, 3, 2}, {0.25, 0, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forced);
        Random::PushForced({c.forced});
        EXPECT_EQ(Random::Range(c.min, c.max), c.expected);
    }
    EXPECT_EQ(Random::ForcedPending(), 0u);

    Random::PushForced({0.25, 0.0, 1.0, 0.75});
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Random::Range(-1.0f, 1.0f), -1.0f);
    EXPECT_LE(Random::Range(-1.0f, 1.0f), 1.0f); // 1.0 is clamped just below 1
    EXPECT_DOUBLE_EQ(Random::Value(), 0.75);

    // A circle point uses two draws: radius sqrt(v0), angle v1 of a turn.
    Random::PushForced({0.25, 0.25, 0.125, 0.0, 0.0});
    const Vec2 p = Random::InsideUnitCircle();
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, 0.5f, 1e-6f);
    // A sphere point uses three: radius cbrt(v0), height 1 - 2 v1, angle v2.
    const Vec3 q = Random::InsideUnitSphere();
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    EXPECT_NEAR(q.z, 0.5f, 1e-6f);

    // A range with a single outcome does not use up a forced value; ClearForced drops the rest.
    Random::PushForced({0.9, 0.1});
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::ForcedPending(), 2u);
    Random::ClearForced();
    EXPECT_EQ(Random::ForcedPending(), 0u);
}

TEST_F(RandomTest, ForcedValuesDoNotDisturbTheSeededSequence) {
    Random::Seed(99);
    const double first = Random::Value(), second = Random::Value();
    Random::Seed(99);
    EXPECT_DOUBLE_EQ(Random::Value(), first);
    Random::PushForced({0.5});
    EXPECT_DOUBLE_EQ(Random::Value(), 0.5);
    EXPECT_DOUBLE_EQ(Random::Value(), second);
}

TEST(MainThreadQueueTest, RunsWorkFromAnotherThreadInOrderOnDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    std::thread::id drainer = std::this_thread::get_id();
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            queue.Post([&, i] {
                ran.push_back(i);
                allOnMain &= std::this_thread::get_id() == drainer;
            });
    });
    worker.join();
    EXPECT_TRUE(ran.empty()); // nothing runs before Drain
    EXPECT_EQ(queue.Pending(), 100u);
    queue.Drain();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(ran[i], i);
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.Post([&] {
        ran.push_back("first");
        queue.Post([&] { ran.push_back("later"); });
    });
    queue.Post([&] { throw std::runtime_error("broken task"); });
    queue.Post([&] { ran.push_back("second"); });
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"})); // a throwing task does not stop the rest
    EXPECT_EQ(queue.Pending(), 1u);
    queue.Drain();
    EXPECT_EQ(ran.back(), "later");
}

TEST(MainThreadQueueTest, ConcurrentPostersLoseNothing) {
    MainThreadQueue queue;
    std::atomic<int> sum{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                queue.Post([&] { ++sum; });
        });
    // Drain while posting goes on.
    for (int i = 0; i < 20; ++i)
        queue.Drain();
    for (auto& p : posters)
        p.join();
    queue.Drain();
    EXPECT_EQ(sum.load(), 1000);
}

// Cosmetic draws come from their own stream: any number of them between two game draws leaves the
// game's sequence as it was, they never take a forced value, and a seed repeats them too.
TEST_F(RandomTest, CosmeticDrawsLeaveTheGameSequenceAlone) {
    auto game = [](int cosmeticBetween) {
        std::vector<int> out;
        for (int i = 0; i < 40; ++i) {
            out.push_back(Random::Range(1, 7));
            for (int k = 0; k < cosmeticBetween; ++k) {
                const int face = Random::CosmeticRange(0, 6);
                const float pitch = Random::CosmeticRange(0.9f, 1.1f);
                EXPECT_TRUE(face >= 0 && face < 6);
                EXPECT_TRUE(pitch >= 0.9f && pitch <= 1.1f);
            }
        }
        return out;
    };
    Random::Seed(42);
    const auto plain = game(0);
    for (int between : {1, 3, 17}) {
        Random::Seed(42);
        EXPECT_EQ(game(between), plain) << between << " cosmetic draws between rolls";
    }

    auto cosmetic = [] {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i)
            out.push_back(Random::CosmeticRange(-200.0f, 200.0f));
        return out;
    };
    Random::Seed(42);
    const auto looks = cosmetic();
    Random::Seed(42);
    EXPECT_EQ(cosmetic(), looks);
    Random::Seed(43);
    EXPECT_NE(cosmetic(), looks);

    Random::PushForced({5.5 / 6});
    (void)Random::CosmeticRange(1, 7);
    EXPECT_EQ(Random::ForcedPending(), 1u);
    EXPECT_EQ(Random::Range(1, 7), 6);
}
