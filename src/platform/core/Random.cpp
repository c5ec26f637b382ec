#include "platform/core/Random.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <random>

namespace engine {

namespace detail {
constinit RandomOutputs randomGameOutputs;
thread_local constinit uint8_t randomThreadFlags = 0;
} // namespace detail

namespace {
constexpr size_t kTwisterN = 312, kTwisterM = 156;

inline uint64_t Twist(uint64_t a, uint64_t b, uint64_t far) {
    constexpr uint64_t kMatrix = 0xb5026f5aa96619e9ull, kUpper = ~uint64_t(0) << 31, kLower = ~kUpper;
    const uint64_t y = (a & kUpper) | (b & kLower);
    return far ^ (y >> 1) ^ ((uint64_t(0) - (y & 1)) & kMatrix);
}

inline uint64_t Temper(uint64_t z) {
    z ^= (z >> 29) & 0x5555555555555555ull;
    z ^= (z << 17) & 0x71d67fffeda60000ull;
    z ^= (z << 37) & 0xfff7eee000000000ull;
    return z ^ (z >> 43);
}

// Twists the whole state and tempers every output in the same pass, in blocks without branches the
// compiler turns into vector code (twice as wide where the processor has 256-bit integer vectors).
#if defined(__x86_64__) && defined(__GLIBC__) && !defined(__clang__)
[[gnu::target_clones("avx2", "default")]]
#endif
void RefillTwister(uint64_t* __restrict mt, uint64_t* __restrict out) {
    constexpr size_t kN = kTwisterN, kM = kTwisterM;
    for (size_t i = 0; i < kN - kM; ++i)
        out[i] = Temper(mt[i] = Twist(mt[i], mt[i + 1], mt[i + kM]));
    for (size_t i = kN - kM; i < kN - 1; ++i)
        out[i] = Temper(mt[i] = Twist(mt[i], mt[i + 1], mt[i + kM - kN]));
    out[kN - 1] = Temper(mt[kN - 1] = Twist(mt[kN - 1], mt[0], mt[kM - 1]));
}

// The 64-bit Mersenne Twister (the standard library's mt19937_64, number for number). A refill makes
// all 312 outputs at once, so a draw is one load; the outputs live apart from the state, so the game
// stream's can be read inline.
class Twister {
public:
    static constexpr size_t kN = kTwisterN;
    static_assert(detail::RandomOutputs::kCount == kN);

    explicit constexpr Twister(detail::RandomOutputs* out) : out_(out) {}

    void seed(uint64_t value) {
        mt_[0] = value;
        for (size_t i = 1; i < kN; ++i)
            mt_[i] = 6364136223846793005ull * (mt_[i - 1] ^ (mt_[i - 1] >> 62)) + i;
        out_->next = kN;
    }
    uint64_t operator()() {
        if (out_->next >= kN) [[unlikely]]
            Refill();
        return out_->values[out_->next++];
    }
    // Whether a draw can be taken without a refill, and taking it.
    bool Ready() const { return out_->next < kN; }
    uint64_t Take() { return out_->values[out_->next++]; }

private:
    [[gnu::noinline]] void Refill() {
        RefillTwister(mt_, out_->values);
        out_->next = 0;
    }

    uint64_t mt_[kN] = {};
    detail::RandomOutputs* out_;
};

struct State {
    constexpr State(detail::RandomOutputs* game, detail::RandomOutputs* looks)
        : engine(game), cosmetic(looks) {}

    bool seeded = false;
    Twister engine;
    Twister cosmetic;
    std::vector<double> forced; // taken from forcedNext on
    size_t forcedNext = 0;

    bool HasForced() const { return forcedNext < forced.size(); }
};

// The game draws on one thread. The first thread to use the random numbers owns the shared stream
// and draws from it without any lock; any other thread gets a stream of its own (seeded from the
// system unless it seeds it), kept under a lock, so it can neither race the owner nor shift the
// owner's sequence. Each thread keeps in one byte what its draws may skip: a draw of the owner with
// a seed and nothing forced is a flag test, a bounds test and a load.
enum : uint8_t { kPlaced = 1, kOwns = 2, kSeeded = 4, kNoForced = 8 };
constexpr uint8_t kGameFast = kPlaced | kOwns | kSeeded | kNoForced; // cosmetic draws ignore kNoForced
static_assert(kGameFast == detail::kRandomGameReady);

constinit detail::RandomOutputs g_ownedLooks;
constinit State g_owned(&detail::randomGameOutputs, &g_ownedLooks);
constinit std::atomic<bool> g_claimed{false};

std::mutex& OtherLock() {
    static std::mutex m;
    return m;
}
State& Other() {
    static detail::RandomOutputs game, looks;
    static State s(&game, &looks);
    return s;
}

// Recomputes the owner's flags after its state changed.
void Refresh() {
    detail::randomThreadFlags =
        uint8_t(kPlaced | kOwns | (g_owned.seeded ? kSeeded : 0) | (g_owned.HasForced() ? 0 : kNoForced));
}

bool Owns() {
    if (!(detail::randomThreadFlags & kPlaced)) [[unlikely]] {
        if (!g_claimed.exchange(true, std::memory_order_acq_rel))
            Refresh();
        else
            detail::randomThreadFlags = kPlaced;
    }
    return detail::randomThreadFlags & kOwns;
}

// Runs f on this thread's state: the owner's directly, anyone else's under the lock.
template <class F> decltype(auto) WithState(F&& f) {
    if (Owns()) {
        struct RefreshAfter {
            ~RefreshAfter() { Refresh(); }
        } refresh;
        return f(g_owned);
    }
    std::lock_guard guard(OtherLock());
    return f(Other());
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
inline double Unit(uint64_t bits) {
    return double(bits >> 11) * 0x1.0p-53;
}

// A state that was never seeded gets a seed from the system on its first draw.
void SeedOnce(State& s) {
    if (!s.seeded) {
        std::random_device rd;
        SeedBoth(s, (uint64_t(rd()) << 32) ^ rd());
    }
}

// A forced value taken from the queue, clamped into [0, 1).
double TakeForced(State& s) {
    double v = s.forced[s.forcedNext++];
    if (!s.HasForced()) {
        s.forced.clear();
        s.forcedNext = 0;
    }
    if (!(v >= 0.0)) return 0.0; // also NaN
    return v < 1.0 ? v : kBelowOne;
}

// Every draw the fast paths below leave: a first draw of a thread, no seed yet, a forced value
// queued, a refill due, or a thread other than the owner.
[[gnu::noinline]] double DrawSlow() {
    return WithState([](State& s) {
        if (s.HasForced()) return TakeForced(s);
        SeedOnce(s);
        return Unit(s.engine());
    });
}

[[gnu::noinline]] double CosmeticSlow() {
    return WithState([](State& s) {
        SeedOnce(s);
        return Unit(s.cosmetic());
    });
}

inline double Draw() {
    if (detail::randomThreadFlags == kGameFast && g_owned.engine.Ready()) [[likely]]
        return Unit(g_owned.engine.Take());
    return DrawSlow();
}

inline double CosmeticDraw() {
    if ((detail::randomThreadFlags | kNoForced) == kGameFast && g_owned.cosmetic.Ready()) [[likely]]
        return Unit(g_owned.cosmetic.Take());
    return CosmeticSlow();
}

// v is in [0, 1) and the span positive, so cutting off the fraction is the floor (and costs no
// library call); only rounding up of the product can reach the span.
inline int MapRange(double v, int minInclusive, int maxExclusive) {
    const int64_t span = int64_t(maxExclusive) - int64_t(minInclusive);
    int64_t offset = int64_t(v * double(span));
    if (offset >= span) offset = span - 1;
    return int(int64_t(minInclusive) + offset);
}

inline float MapRange(double v, float minInclusive, float maxInclusive) {
    const float r = float(double(minInclusive) + v * (double(maxInclusive) - double(minInclusive)));
    const float lo = std::fmin(minInclusive, maxInclusive), hi = std::fmax(minInclusive, maxInclusive);
    return std::clamp(r, lo, hi);
}
} // namespace

void Random::Seed(uint64_t seed) {
    WithState([seed](State& s) { SeedBoth(s, seed); });
}

double Random::Value() {
    return Draw();
}

int Random::RangeSlow(int minInclusive, int maxExclusive) {
    return MapRange(DrawSlow(), minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (minInclusive == maxInclusive) return minInclusive;
    return MapRange(Draw(), minInclusive, maxInclusive);
}

int Random::CosmeticRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return MapRange(CosmeticDraw(), minInclusive, maxExclusive);
}

namespace {
[[gnu::noinline]] float CosmeticRangeSlow(float minInclusive, float maxInclusive) {
    return MapRange(CosmeticSlow(), minInclusive, maxInclusive);
}
} // namespace

float Random::CosmeticRange(float minInclusive, float maxInclusive) {
    if (minInclusive == maxInclusive) return minInclusive;
    if ((detail::randomThreadFlags | kNoForced) == kGameFast && g_owned.cosmetic.Ready()) [[likely]]
        return MapRange(Unit(g_owned.cosmetic.Take()), minInclusive, maxInclusive);
    return CosmeticRangeSlow(minInclusive, maxInclusive);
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
    WithState([&values](State& s) { s.forced.insert(s.forced.end(), values.begin(), values.end()); });
}

void Random::ClearForced() {
    WithState([](State& s) {
        s.forced.clear();
        s.forcedNext = 0;
    });
}

size_t Random::ForcedPending() {
    return WithState([](State& s) { return s.forced.size() - s.forcedNext; });
}

} // namespace engine
