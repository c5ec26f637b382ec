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
};

State& S() {
    static State s;
    return s;
}

constexpr double kBelowOne = 0x1.fffffffffffffp-1; // the largest double below 1

double Draw() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.forced.empty()) {
        double v = s.forced.front();
        s.forced.pop_front();
        if (!(v >= 0.0)) return 0.0; // also NaN
        return v < 1.0 ? v : kBelowOne;
    }
    if (!s.seeded) {
        std::random_device rd;
        s.engine.seed((uint64_t(rd()) << 32) ^ rd());
        s.seeded = true;
    }
    // The top 53 bits make every double in [0, 1) on the 2^-53 grid equally likely.
    return double(s.engine() >> 11) * 0x1.0p-53;
}
} // namespace

void Random::Seed(uint64_t seed) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.engine.seed(seed);
    s.seeded = true;
}

double Random::Value() {
    return Draw();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const int64_t span = int64_t(maxExclusive) - int64_t(minInclusive);
    int64_t offset = int64_t(std::floor(Draw() * double(span)));
    if (offset < 0) offset = 0;
    if (offset >= span) offset = span - 1;
    return int(int64_t(minInclusive) + offset);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (minInclusive == maxInclusive) return minInclusive;
    const double v = Draw();
    const float r = float(double(minInclusive) + v * (double(maxInclusive) - double(minInclusive)));
    const float lo = std::fmin(minInclusive, maxInclusive), hi = std::fmax(minInclusive, maxInclusive);
    return std::clamp(r, lo, hi);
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
