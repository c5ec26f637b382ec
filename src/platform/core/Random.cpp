#include "platform/core/Random.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <mutex>
#include <random>
#include <thread>

namespace engine {

namespace {
// Draws are a few nanoseconds of work, and nearly always come from one thread with nobody waiting, so
// the state is guarded by a spin lock: taking a free one is a single atomic exchange, where a mutex pays
// a call and two atomic operations. A thread that finds it taken yields until it is free again.
class DrawLock {
public:
    void lock() noexcept {
        while (taken_.exchange(true, std::memory_order_acquire)) {
            while (taken_.load(std::memory_order_relaxed))
                std::this_thread::yield();
        }
    }
    void unlock() noexcept { taken_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> taken_{false};
};

// The 64-bit Mersenne Twister (the standard library's mt19937_64, number for number). Each refill
// twists the whole state and tempers all its outputs in one pass the compiler can vectorise, so a
// draw is one load.
class Twister {
public:
    static constexpr size_t kN = 312, kM = 156;
    static constexpr uint64_t kMatrix = 0xb5026f5aa96619e9ull, kUpper = ~uint64_t(0) << 31, kLower = ~kUpper;

    void seed(uint64_t value) {
        mt_[0] = value;
        for (size_t i = 1; i < kN; ++i)
            mt_[i] = 6364136223846793005ull * (mt_[i - 1] ^ (mt_[i - 1] >> 62)) + i;
        next_ = kN;
    }
    uint64_t operator()() {
        if (next_ >= kN) [[unlikely]]
            Refill();
        return out_[next_++];
    }

private:
    static uint64_t Twist(uint64_t a, uint64_t b, uint64_t far) {
        const uint64_t y = (a & kUpper) | (b & kLower);
        return far ^ (y >> 1) ^ ((uint64_t(0) - (y & 1)) & kMatrix);
    }
    [[gnu::noinline]] void Refill() {
        for (size_t i = 0; i < kN - kM; ++i)
            mt_[i] = Twist(mt_[i], mt_[i + 1], mt_[i + kM]);
        for (size_t i = kN - kM; i < kN - 1; ++i)
            mt_[i] = Twist(mt_[i], mt_[i + 1], mt_[i + kM - kN]);
        mt_[kN - 1] = Twist(mt_[kN - 1], mt_[0], mt_[kM - 1]);
        for (size_t i = 0; i < kN; ++i) {
            uint64_t z = mt_[i];
            z ^= (z >> 29) & 0x5555555555555555ull;
            z ^= (z << 17) & 0x71d67fffeda60000ull;
            z ^= (z << 37) & 0xfff7eee000000000ull;
            z ^= z >> 43;
            out_[i] = z;
        }
        next_ = 0;
    }

    uint64_t mt_[kN] = {};
    uint64_t out_[kN] = {};
    size_t next_ = kN;
};

struct State {
    DrawLock lock;
    bool seeded = false;
    Twister engine;
    Twister cosmetic;
    std::deque<double> forced;
};

inline State& S() {
    static State s;
    return s;
}

constexpr double kBelowOne = 0x1.fffffffffffffp-1; // the largest double below 1

// Spreads a seed over all 64 bits, so the cosmetic stream is unrelated to the match's own.
uint64_t Mix(uint64_t z) {
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

void SeedBoth(State& s, uint64_t seed) {
    s.engine.seed(seed);
    s.cosmetic.seed(Mix(seed));
    s.seeded = true;
}

// The top 53 bits make every double in [0, 1) on the 2^-53 grid equally likely.
inline double Unit(Twister& e) {
    return double(e() >> 11) * 0x1.0p-53;
}

// A process that never called Seed() gets one from the system on its first draw.
[[gnu::noinline]] void SeedFromSystem(State& s) {
    std::random_device rd;
    SeedBoth(s, (uint64_t(rd()) << 32) ^ rd());
}

inline void SeedOnce(State& s) {
    if (!s.seeded) [[unlikely]]
        SeedFromSystem(s);
}

// A forced value taken from the queue, clamped into [0, 1).
[[gnu::noinline]] double TakeForced(State& s) {
    double v = s.forced.front();
    s.forced.pop_front();
    if (!(v >= 0.0)) return 0.0; // also NaN
    return v < 1.0 ? v : kBelowOne;
}

inline double CosmeticDraw() {
    State& s = S();
    std::lock_guard guard(s.lock);
    SeedOnce(s);
    return Unit(s.cosmetic);
}

inline int MapRange(double v, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const int64_t span = int64_t(maxExclusive) - int64_t(minInclusive);
    // v is never negative, so cutting off the fraction is the floor (and costs no library call).
    int64_t offset = int64_t(v * double(span));
    if (offset < 0) offset = 0;
    if (offset >= span) offset = span - 1;
    return int(int64_t(minInclusive) + offset);
}

inline float MapRange(double v, float minInclusive, float maxInclusive) {
    const float r = float(double(minInclusive) + v * (double(maxInclusive) - double(minInclusive)));
    const float lo = std::fmin(minInclusive, maxInclusive), hi = std::fmax(minInclusive, maxInclusive);
    return std::clamp(r, lo, hi);
}

inline double Draw() {
    State& s = S();
    std::lock_guard guard(s.lock);
    if (!s.forced.empty()) [[unlikely]]
        return TakeForced(s);
    SeedOnce(s);
    return Unit(s.engine);
}
} // namespace

void Random::Seed(uint64_t seed) {
    State& s = S();
    std::lock_guard guard(s.lock);
    SeedBoth(s, seed);
}

double Random::Value() {
    return Draw();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return MapRange(Draw(), minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (minInclusive == maxInclusive) return minInclusive;
    return MapRange(Draw(), minInclusive, maxInclusive);
}

int Random::CosmeticRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return MapRange(CosmeticDraw(), minInclusive, maxExclusive);
}

float Random::CosmeticRange(float minInclusive, float maxInclusive) {
    if (minInclusive == maxInclusive) return minInclusive;
    return MapRange(CosmeticDraw(), minInclusive, maxInclusive);
}

Vec2 Random::InsideUnitCircle() {
    // Radius from the square root so that equal areas are equally likely.
    const double r = std::sqrt(Draw());
    const double a = Draw() * 2.0 * 3.14159265358979323846;
    return {float(r * std::cos(a)), float(r * std::sin(a))};
}

Vec3 Random::InsideUnitSphere() {
    const double r = std::cbrt(Draw());
    const double z = 1.0 - 2.0 * Draw(); // uniform height gives a uniform direction
    const double a = Draw() * 2.0 * 3.14159265358979323846;
    const double ring = std::sqrt(std::fmax(0.0, 1.0 - z * z));
    return {float(r * ring * std::cos(a)), float(r * ring * std::sin(a)), float(r * z)};
}

void Random::PushForced(std::vector<double> values) {
    State& s = S();
    std::lock_guard guard(s.lock);
    s.forced.insert(s.forced.end(), values.begin(), values.end());
}

void Random::ClearForced() {
    State& s = S();
    std::lock_guard guard(s.lock);
    s.forced.clear();
}

size_t Random::ForcedPending() {
    State& s = S();
    std::lock_guard guard(s.lock);
    return s.forced.size();
}

} // namespace engine
