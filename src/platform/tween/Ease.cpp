/*
 * Turns a tween's time into progress with one closed formula per curve, keeping no state between
 * calls. Evaluate first forces the time into 0..1, then picks the curve; bounce, elastic and flash
 * curves share the helpers above it. The overshoot argument has three roles: the strength of a
 * back ease, the amplitude of an elastic one and the number of flashes.
 */
#include "platform/tween/Ease.h"

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

namespace {

constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas joined where they touch 1. Because n is d squared, the first reaches 1 at t =
// 1/d, and the later ones dip to 0.75, 0.9375 and 0.984375 between touches. For t = 0.5 the second
// applies: t becomes about -0.0455 and the result is about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase offset of the elastic sine for amplitude a (adjusted to at least 1) and period p.
float ElasticShift(float& a, float p) {
    // asin accepts nothing above 1, so the amplitude is raised to 1 through the reference and the
    // caller computes with the raised value. A quarter period is what the formula below gives at
    // exactly 1.
    if (a < 1) {
        a = 1;
        return p / 4;
    }
    return p / kTwoPi * std::asin(1 / a);
}

float FlashShape(Ease e, float u) {
    switch (e) {
    case Ease::InFlash:
        return u * u;
    case Ease::OutFlash:
        return u * (2 - u);
    case Ease::InOutFlash:
        return u < 0.5f ? 2 * u * u : 1 - (2 - 2 * u) * (2 - 2 * u) / 2;
    default:
        return u;
    }
}

float EvaluateFlash(Ease e, float t, float count, float period) {
    // The cap keeps the conversion to int in range, and a count that is not finite plays as one
    // flash.
    int n = std::max(1, int(std::floor(std::isfinite(count) ? std::min(count, 1e6f) : 1.0f)));
    float scaled = t * float(n);
    // At t = 1 the floor equals n, one past the last segment; the limit keeps the last segment
    // with u = 1.
    int segment = std::min(int(std::floor(scaled)), n - 1);
    float u = std::clamp(scaled - float(segment), 0.0f, 1.0f);
    // Even segments rise to a peak, odd ones fall back from it along the same curve in reverse.
    float v = (segment % 2 == 0) ? FlashShape(e, u) : FlashShape(e, 1 - u);
    // A rise and the fall after it share one peak number, so the height does not jump at the top.
    // With 3 flashes there are 2 peaks, and a period of 0.5 gives them heights 1 and 0.75.
    int peak = segment / 2, peaks = (n + 1) / 2;
    float p = std::clamp(period, -1.0f, 1.0f);
    float height = 1;
    if (p > 0)
        height = 1 - p * float(peak) / float(peaks);
    else if (p < 0)
        height = 1 + p * float(peaks - 1 - peak) / float(peaks);
    return v * height;
}

} // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    if (!(t > 0)) t = 0; // also catches NaN
    if (t > 1) t = 1;
    const float s = overshoot;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4 * t * t * t;
        float u = 2 - 2 * t;
        return 1 - u * u * u / 2;
    }
    case Ease::InBack:
        // Goes below 0 before it rises: with the default overshoot, t = 0.5 gives about -0.088.
        return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
        // Each half is drawn at half height, which would also halve the overshoot; the larger
        // factor brings it back to about 10 %.
        float s2 = s * 1.525f;
        if (t < 0.5f) {
            float u = 2 * t;
            return u * u * ((s2 + 1) * u - s2) / 2;
        }
        float u = 2 * t - 2;
        return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
    }
    case Ease::InCirc:
        // Rounding could push the value under the root slightly below 0, which would give NaN.
        return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case Ease::OutCirc: {
        float u = t - 1;
        return std::sqrt(std::max(0.0f, 1 - u * u));
    }
    case Ease::InOutCirc: {
        if (t < 0.5f) {
            float u = 2 * t;
            return (1 - std::sqrt(std::max(0.0f, 1 - u * u))) / 2;
        }
        float u = 2 - 2 * t;
        return (std::sqrt(std::max(0.0f, 1 - u * u)) + 1) / 2;
    }
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InElastic: {
        // The power of two does not reach 0 at the far end, so the exact end values are returned
        // directly.
        if (t == 0 || t == 1) return t;
        // The period is a divisor below, so 0 is replaced, and its sign is dropped.
        float p = period == 0 ? 0.3f : std::fabs(period);
        float a = s;
        float shift = ElasticShift(a, p);
        float u = t - 1;
        return -(a * std::pow(2.0f, 10 * u) * std::sin((u - shift) * kTwoPi / p));
    }
    case Ease::OutElastic: {
        if (t == 0 || t == 1) return t;
        float p = period == 0 ? 0.3f : std::fabs(period);
        float a = s;
        float shift = ElasticShift(a, p);
        return a * std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTwoPi / p) + 1;
    }
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
        return EvaluateFlash(ease, t, s, period);
    }
    return t;
}

} // namespace engine::tween
