/*
 * Renders sounds by adding samples into float buffers. AddTone picks a waveform once and runs a
 * loop compiled for it, AddBell stacks several such tones, and AddNoise filters random samples and
 * shapes them before mixing. The filters, echo and level helpers then work on a buffer in place,
 * and FinishEffect chains trimming, fading and scaling for one-shot sounds. Times are in seconds
 * at the interface and become sample counts through Samples.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::audio::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// One period of a sine, looked up with linear interpolation (much cheaper than std::sin per sample).
constexpr int kTableSize = 4096;
// The extra last entry repeats the start of the period, so interpolating from index 4095 can read
// its right-hand neighbour without a wrap test.
struct Table {
    float values[kTableSize + 1];
    Table() {
        for (int i = 0; i <= kTableSize; ++i)
            values[i] = float(std::sin(kTwoPi * i / kTableSize));
    }
};

const float* SineTable() {
    static const Table table; // initialised once, safely, even with the music made on another thread
    return table.values;
}

// phase >= 0, in turns.
inline float FastSine(double phase) {
    // Dropping the whole turns leaves a position in the table: phase 2.75 gives 0.75 * 4096 =
    // 3072, where the sine is -1.
    double x = (phase - double(int64_t(phase))) * kTableSize;
    int i = int(x);
    float t = float(x - i);
    const float* table = SineTable();
    return table[i] + (table[i + 1] - table[i]) * t;
}

// phase in [0, 1).
inline float Shape(Wave wave, double p) {
    switch (wave) {
    case Wave::Triangle:
        // Rises from -1 at p = 0 to 1 at p = 0.5 and falls back: p = 0.25 and p = 0.75 both give
        // 0.
        return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Soft:
        // The weights add up to 1, so the mix stays within the range of a plain sine. Doubled and
        // tripled phases may pass 1, which FastSine accepts.
        return FastSine(p) * 0.8f + FastSine(2 * p) * 0.15f + FastSine(3 * p) * 0.05f;
    case Wave::Sine:
        break;
    }
    return FastSine(p);
}

// The share of the distance to the input that a one-pole filter covers per sample. It lies between
// 0 and 1 for a positive cutoff, which keeps the filter stable; 1000 Hz gives about 0.133.
float Coefficient(float cutoffHz) {
    return float(1.0 - std::exp(-kTwoPi * double(cutoffHz) / kRate));
}

} // namespace

size_t Samples(double seconds) {
    // Rounds to the nearest sample and turns negative times into 0 before the unsigned conversion;
    // 0.01 s is 441 samples.
    return size_t(std::max(0.0, std::round(seconds * kRate)));
}

Buffer Silence(double seconds) {
    return Buffer(Samples(seconds), 0.0f);
}

double Note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

uint32_t Rng::Next() {
    // A state of zero would stay zero through these shifts for ever, which is why the constructor
    // replaces a zero seed.
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

float Rng::Uniform() {
    // Keeps 24 bits because a float holds them exactly; with all 32, rounding could produce 1.0.
    return float(Next() >> 8) / float(1u << 24);
}

namespace {

// Mixes n samples into the buffer from index k. The caller has sized the buffer and checked the
// frequency; with wrap, k returns to 0 at the end, so a long tone can pass over the loop several
// times.
template <Wave W> void RenderTone(Buffer& out, const Tone& t, size_t k, size_t n, bool wrap) {
    // Glide and decay advance by a constant factor per sample (exponential curves); no divisions or
    // transcendental calls in the loop.
    constexpr double kInvRate = 1.0 / kRate;
    size_t glideSamples = std::max<size_t>(1, Samples(t.glide > 0 ? t.glide : t.length));
    // The per-sample factor that multiplies up to the whole glide: 440 to 880 Hz over 441 samples
    // uses 2^(1/441), so pitch moves evenly in musical intervals.
    double glideStep = t.freqEnd > 0 ? std::pow(t.freqEnd / t.freq, 1.0 / double(glideSamples)) : 1.0;
    size_t attackSamples = Samples(t.attack);
    double attackStep = attackSamples ? 1.0 / double(attackSamples) : 0.0;
    double decayStep = t.decay > 0 ? std::exp(-1.0 / (t.decay * kRate)) : 1.0;
    // At least one sample avoids a division by zero, and at most n keeps releaseStart from going
    // below zero.
    size_t releaseSamples = std::max<size_t>(1, std::min(n, Samples(t.release)));
    size_t releaseStart = n - releaseSamples;
    double releaseStep = 1.0 / double(releaseSamples);
    // inc is turns per sample, about 0.00998 for 440 Hz. Without an attack the envelope starts at
    // full level.
    double inc = t.freq * kInvRate, env = attackSamples ? 0.0 : 1.0, release = 1.0;
    double phase = 0, vibratoPhase = 0, vibratoInc = double(t.vibratoHz) * kInvRate;
    const bool vibrato = t.vibratoDepth > 0;
    const float gain = t.gain;
    const size_t size = out.size();
    float* data = out.data();
    for (size_t i = 0; i < n; ++i) {
        float v = Shape(W, phase) * float(env * release) * gain;
        if (i < attackSamples)
            env += attackStep;
        else
            env *= decayStep;
        // The sample is computed before this step, so the fade starts at 1 and the last sample
        // still has 1 / releaseSamples of the level.
        if (i >= releaseStart) release -= releaseStep;
        double step = inc;
        if (vibrato) {
            step *= 1.0 + t.vibratoDepth * FastSine(vibratoPhase);
            vibratoPhase += vibratoInc;
            if (vibratoPhase >= 1) vibratoPhase -= 1;
        }
        phase += step;
        if (phase >= 1) phase -= 1;
        if (i < glideSamples) inc *= glideStep;
        data[k] += v;
        if (++k == size) {
            if (!wrap) return;
            k = 0;
        }
    }
}

} // namespace

void AddTone(Buffer& out, const Tone& t, bool wrap) {
    size_t start = Samples(t.start), n = Samples(t.length);
    // An empty loop has no position to wrap to and would divide by zero below. Starting
    // frequencies at or above half the sample rate cannot be represented, so such tones, including
    // high bell partials, are left out.
    if (n == 0 || (wrap && out.empty()) || t.freq <= 0 || t.freq >= kRate / 2) return;
    if (!wrap && out.size() < start + n) out.resize(start + n, 0.0f);
    // A start beyond the loop folds back into it: sample 50000 in a loop of 44100 begins at 5900.
    size_t k = wrap ? start % out.size() : start;
    switch (t.wave) {
    case Wave::Sine:
        RenderTone<Wave::Sine>(out, t, k, n, wrap);
        break;
    case Wave::Triangle:
        RenderTone<Wave::Triangle>(out, t, k, n, wrap);
        break;
    case Wave::Soft:
        RenderTone<Wave::Soft>(out, t, k, n, wrap);
        break;
    }
}

void AddBell(Buffer& out, double start, double freq, float gain, double decay, bool wrap) {
    struct Partial {
        double ratio;
        float gain;
        double decay;
    };
    // Ratios, gains and decays are relative to the bell's own. A 440 Hz bell with a decay of 1 s
    // has a second partial at 880 Hz, a quarter as loud, with a decay of 0.5 s.
    const Partial partials[] = {{1.0, 1.0f, 1.0}, {2.0, 0.25f, 0.5}, {3.01, 0.08f, 0.3}, {4.2, 0.04f, 0.18}};
    for (const Partial& p : partials) {
        Tone t;
        t.start = start;
        t.freq = freq * p.ratio;
        t.gain = gain * p.gain;
        t.attack = 0.002;
        t.decay = decay * p.decay;
        t.length = decay * p.decay * 5.0 + 0.01; // about -43 dB by the cut
        t.release = std::min(0.05, t.length * 0.3);
        AddTone(out, t, wrap);
    }
}

void AddNoise(Buffer& out, double start, double length, float gain, double attack, double decay,
              uint32_t seed, float lowpassHz, float highpassHz) {
    size_t s = Samples(start), n = Samples(length);
    if (n == 0) return;
    Buffer noise(n);
    Rng rng(seed);
    for (float& v : noise)
        v = rng.Range(-1, 1);
    if (lowpassHz > 0) {
        // Two passes double the steepness of the one-pole slope.
        LowPass(noise, lowpassHz);
        LowPass(noise, lowpassHz);
    }
    if (highpassHz > 0) HighPass(noise, highpassHz);
    // Filtering lowers the level by an amount that depends on the cutoffs; scaling back to a peak
    // of 1 makes gain mean the same for each setting.
    float peak = Peak(noise);
    if (peak > 0)
        for (float& v : noise)
            v /= peak;
    if (out.size() < s + n) out.resize(s + n, 0.0f);
    // About 4 ms, but no more than a quarter of a short burst: 441 samples fade over 110, not 176.
    // The minimum of 1 keeps the divisor above zero.
    size_t fade = std::max<size_t>(1, std::min(n / 4, Samples(0.004)));
    for (size_t i = 0; i < n; ++i) {
        double time = double(i) / kRate;
        double env = attack > 0 && time < attack ? time / attack : 1.0;
        if (decay > 0 && time >= attack) env *= std::exp(-(time - attack) / decay);
        if (i + fade > n) env *= double(n - i) / double(fade);
        out[s + i] += noise[i] * float(env) * gain;
    }
}

void LowPass(Buffer& b, float cutoffHz, bool wrap) {
    if (b.empty() || cutoffHz <= 0) return;
    float a = Coefficient(cutoffHz);
    float y = 0;
    // A filter starting at zero would leave a step at the seam. Running over up to 4096 samples
    // from the end, without writing, gives it a state close to the one it ends with.
    if (wrap) // settle the filter on the end of the loop first
        for (size_t i = b.size() > 4096 ? b.size() - 4096 : 0; i < b.size(); ++i)
            y += a * (b[i] - y);
    for (float& v : b) {
        y += a * (v - y);
        v = y;
    }
}

void HighPass(Buffer& b, float cutoffHz, bool wrap) {
    if (b.empty() || cutoffHz <= 0) return;
    // What the low-pass removes is the high part, so the filtered copy is subtracted from the
    // original.
    Buffer low = b;
    LowPass(low, cutoffHz, wrap);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] -= low[i];
}

void LoopEcho(Buffer& b, double delaySeconds, float feedback, float mix) {
    size_t d = Samples(delaySeconds);
    if (b.empty() || d == 0 || d >= b.size()) return;
    Buffer dry = b, wet(b.size(), 0.0f);
    // wet[n] = dry[n - d] + feedback * wet[n - d], around the loop; a few laps reach the steady state.
    for (int lap = 0; lap < 4; ++lap) {
        // k is n - d taken around the loop: with 10 samples and a delay of 3 it starts at 7. The
        // first d samples read the previous lap's wet values, later ones the current lap's.
        size_t k = b.size() - d;
        for (size_t n = 0; n < b.size(); ++n) {
            wet[n] = dry[k] + feedback * wet[k];
            if (++k == b.size()) k = 0;
        }
    }
    for (size_t n = 0; n < b.size(); ++n)
        b[n] = dry[n] + mix * wet[n];
}

float Peak(const Buffer& b) {
    float p = 0;
    for (float v : b)
        p = std::max(p, std::abs(v));
    return p;
}

void Normalize(Buffer& b, float peak) {
    float p = Peak(b);
    // Silence cannot be scaled to a peak and would divide by zero, so it stays as it is.
    if (p <= 0) return;
    float k = peak / p;
    for (float& v : b)
        v *= k;
}

void FadeEdges(Buffer& b, double fadeIn, double fadeOut) {
    size_t in = std::min(b.size(), Samples(fadeIn)), out = std::min(b.size(), Samples(fadeOut));
    for (size_t i = 0; i < in; ++i)
        b[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= float(i) / float(out);
}

Buffer FinishEffect(Buffer b, float peak) {
    // The cut is relative to the effect's own peak, so quiet recipes are not trimmed harder. For
    // pure silence the threshold is 0, nothing is below it and the length stays.
    float threshold = Peak(b) * 0.003f;
    size_t end = b.size();
    while (end > 0 && std::abs(b[end - 1]) < threshold)
        --end;
    // Keeps up to 10 ms past the last audible sample, so the fade-out of the same length falls
    // mostly on the quiet tail.
    b.resize(std::min(b.size(), end + Samples(0.01)));
    FadeEdges(b, 0.0005, 0.01);
    // Comes last because the fades can lower the loudest sample.
    Normalize(b, peak);
    return b;
}

} // namespace engine::audio::synth
