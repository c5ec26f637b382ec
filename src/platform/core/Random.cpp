#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <random>

namespace engine {

namespace {
struct State {
    std::mutex mutex;
    std::mt19937_64 engine;
    bool seeded = false;
    std::deque<double> forced;
    std::mt19937_64 cosmetic;
};

State& S() {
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
double Unit(std::mt19937_64& e) {
    return double(e() >> 11) * 0x1.0p-53;
}

void SeedOnce(State& s) {
    if (s.seeded) return;
    std::random_device rd;
    SeedBoth(s, (uint64_t(rd()) << 32) ^ rd());
}

double CosmeticDraw() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    SeedOnce(s);
    return Unit(s.cosmetic);
}

int MapRange(double v, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const int64_t span = int64_t(maxExclusive) - int64_t(minInclusive);
    int64_t offset = int64_t(std::floor(v * double(span)));
    if (offset < 0) offset = 0;
    if (offset >= span) offset = span - 1;
    return int(int64_t(minInclusive) + offset);
}

float MapRange(double v, float minInclusive, float maxInclusive) {
    const float r = float(double(minInclusive) + v * (double(maxInclusive) - double(minInclusive)));
    const float lo = std::fmin(minInclusive, maxInclusive), hi = std::fmax(minInclusive, maxInclusive);
    return std::clamp(r, lo, hi);
}

double Draw() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.forced.empty()) {
        double v = s.forced.front();
        s.forced.pop_front();
        if (!(v >= 0.0)) return 0.0; // also NaN
        return v < 1.0 ? v : kBelowOne;
    }
    SeedOnce(s);
    return Unit(s.engine);
}
} // namespace

void Random::Seed(uint64_t seed) {
    State& s = S();
    std::lock_guard lock(s.mutex);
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
    std::lock_guard lock(s.mutex);
    s.forced.insert(s.forced.end(), values.begin(), values.end());
}

void Random::ClearForced() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.forced.clear();
}

size_t Random::ForcedPending() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.forced.size();
}

} // namespace engine
