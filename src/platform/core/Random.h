#pragma once
// The process-wide random numbers of the game (a 64-bit Mersenne Twister).
//
// Every draw goes through Value(), and the ranges map its result with our own arithmetic, so a seed
// gives the same sequence on every platform and standard library.
//
// Test hook: PushForced(values) queues raw uniform draws in [0, 1) that are used, in order, before the
// generator is asked again, by Value() and everything built on it:
//   Range(int min, int max)     -> min + floor(v * (max - min)), clamped to [min, max - 1]
//   Range(float min, float max) -> min + v * (max - min)
//   InsideUnitCircle()          -> two draws, InsideUnitSphere() -> three draws
// Game tests force each coin flip (and each dice roll) this way. The k-th of n outcomes (counting from
// 0) is safest forced with the middle of its share, (k + 0.5) / n: Range(1, 7) gives 6 for 5.5 / 6.
// A forced value outside [0, 1) is clamped into it. ClearForced() drops what is still queued.
//
// Cosmetic draws (a sound's pitch, a tumbling face, a particle's spread: anything only seen or heard)
// come from a second generator of their own, so how many animation frames ran never changes the rolls
// and choices of a match. Seed() seeds both (the cosmetic one from a mix of the same seed), and forced
// values are never taken by a cosmetic draw.
//
// Threads: the first thread to use Random (the game's main thread) owns these streams and draws
// without a lock. Any other thread may call every function here too, and gets streams and a forced
// queue of its own (seeded from the system until it calls Seed), so it never shifts the main
// thread's sequence.
#include "platform/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

namespace detail {
// The game stream's tempered outputs, read from `next` on, and what this thread's draws may skip:
// kRandomGameReady on the owning thread with a seed and nothing forced. A range draw that finds
// both is inline; everything else goes through Random.cpp.
struct RandomOutputs {
    static constexpr size_t kCount = 312;
    uint64_t values[kCount] = {};
    size_t next = kCount;
};
extern constinit RandomOutputs randomGameOutputs;
extern thread_local constinit uint8_t randomThreadFlags;
inline constexpr uint8_t kRandomGameReady = 15;
} // namespace detail

class Random {
public:
    static void Seed(uint64_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        detail::RandomOutputs& out = detail::randomGameOutputs;
        if (detail::randomThreadFlags == detail::kRandomGameReady && out.next < out.kCount) [[likely]] {
            // The top 53 bits as a double in [0, 1), times the span; cutting off the fraction is the
            // floor, and only rounding up of the product can reach the span.
            const double v = double(out.values[out.next++] >> 11) * 0x1.0p-53;
            const int64_t span = int64_t(maxExclusive) - int64_t(minInclusive);
            int64_t offset = int64_t(v * double(span));
            if (offset >= span) offset = span - 1;
            return int(int64_t(minInclusive) + offset);
        }
        return RangeSlow(minInclusive, maxExclusive);
    }
    // A float in [minInclusive, maxInclusive]; minInclusive when the two are equal.
    static float Range(float minInclusive, float maxInclusive);
    // A uniform double in [0, 1).
    static double Value();
    // A uniform point inside the circle (or sphere) of radius 1 around the origin.
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();

    // The same ranges as above, drawn from the cosmetic generator.
    static int CosmeticRange(int minInclusive, int maxExclusive);
    static float CosmeticRange(float minInclusive, float maxInclusive);

    static void PushForced(std::vector<double> values);
    static void ClearForced();
    static size_t ForcedPending();

private:
    static int RangeSlow(int minInclusive, int maxExclusive);
};

} // namespace engine
