#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::audio::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

float Shape(Wave wave, double phase) {
    double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Triangle: return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Soft:
        return float(std::sin(kTwoPi * p) * 0.8 + std::sin(2 * kTwoPi * p) * 0.15 + std::sin(3 * kTwoPi * p) * 0.05);
    case Wave::Sine: break;
    }
    return float(std::sin(kTwoPi * p));
}

float Coefficient(float cutoffHz) { return float(1.0 - std::exp(-kTwoPi * double(cutoffHz) / kRate)); }

} // namespace

size_t Samples(double seconds) { return size_t(std::max(0.0, std::round(seconds * kRate))); }

Buffer Silence(double seconds) { return Buffer(Samples(seconds), 0.0f); }

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

uint32_t Rng::Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

float Rng::Uniform() { return float(Next() >> 8) / float(1u << 24); }

void AddTone(Buffer& out, const Tone& t, bool wrap) {
    size_t start = Samples(t.start), n = Samples(t.length);
    if (n == 0 || (wrap && out.empty())) return;
    if (!wrap && out.size() < start + n) out.resize(start + n, 0.0f);
    double glide = t.glide > 0 ? t.glide : t.length;
    double phase = 0;
    size_t releaseSamples = std::max<size_t>(1, Samples(t.release));
    for (size_t i = 0; i < n; ++i) {
        double time = double(i) / kRate;
        double f = t.freq;
        if (t.freqEnd > 0) {
            double k = std::min(1.0, time / glide);
            f = t.freq * std::pow(t.freqEnd / t.freq, k); // exponential glide sounds even
        }
        if (t.vibratoDepth > 0) f *= 1.0 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * time);
        double env = t.attack > 0 && time < t.attack ? time / t.attack : 1.0;
        if (t.decay > 0 && time >= t.attack) env *= std::exp(-(time - t.attack) / t.decay);
        if (i + releaseSamples > n) env *= double(n - i) / double(releaseSamples);
        float v = Shape(t.wave, phase) * float(env) * t.gain;
        phase += f / kRate;
        size_t k = start + i;
        if (wrap) k %= out.size();
        out[k] += v;
    }
}

void AddBell(Buffer& out, double start, double freq, float gain, double decay, bool wrap) {
    struct Partial {
        double ratio;
        float gain;
        double decay;
    };
    const Partial partials[] = {{1.0, 1.0f, 1.0}, {2.0, 0.25f, 0.5}, {3.01, 0.08f, 0.3}, {4.2, 0.04f, 0.18}};
    for (const Partial& p : partials) {
        Tone t;
        t.start = start;
        t.freq = freq * p.ratio;
        t.gain = gain * p.gain;
        t.attack = 0.002;
        t.decay = decay * p.decay;
        t.length = std::min(decay * p.decay * 7.0, decay * 7.0) + 0.01;
        t.release = std::min(0.05, t.length * 0.3);
        AddTone(out, t, wrap);
    }
}

void AddNoise(Buffer& out, double start, double length, float gain, double attack, double decay, uint32_t seed,
              float lowpassHz, float highpassHz) {
    size_t s = Samples(start), n = Samples(length);
    if (n == 0) return;
    Buffer noise(n);
    Rng rng(seed);
    for (float& v : noise) v = rng.Range(-1, 1);
    if (lowpassHz > 0) {
        LowPass(noise, lowpassHz);
        LowPass(noise, lowpassHz);
    }
    if (highpassHz > 0) HighPass(noise, highpassHz);
    float peak = Peak(noise);
    if (peak > 0) for (float& v : noise) v /= peak;
    if (out.size() < s + n) out.resize(s + n, 0.0f);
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
    if (wrap) // settle the filter on the end of the loop first
        for (size_t i = b.size() > 4096 ? b.size() - 4096 : 0; i < b.size(); ++i) y += a * (b[i] - y);
    for (float& v : b) {
        y += a * (v - y);
        v = y;
    }
}

void HighPass(Buffer& b, float cutoffHz, bool wrap) {
    if (b.empty() || cutoffHz <= 0) return;
    Buffer low = b;
    LowPass(low, cutoffHz, wrap);
    for (size_t i = 0; i < b.size(); ++i) b[i] -= low[i];
}

void LoopEcho(Buffer& b, double delaySeconds, float feedback, float mix) {
    size_t d = Samples(delaySeconds);
    if (b.empty() || d == 0 || d >= b.size()) return;
    Buffer dry = b, wet(b.size(), 0.0f);
    // wet[n] = dry[n - d] + feedback * wet[n - d], around the loop; a few laps reach the steady state.
    for (int lap = 0; lap < 4; ++lap)
        for (size_t n = 0; n < b.size(); ++n) {
            size_t k = (n + b.size() - d) % b.size();
            wet[n] = dry[k] + feedback * wet[k];
        }
    for (size_t n = 0; n < b.size(); ++n) b[n] = dry[n] + mix * wet[n];
}

float Peak(const Buffer& b) {
    float p = 0;
    for (float v : b) p = std::max(p, std::abs(v));
    return p;
}

void Normalize(Buffer& b, float peak) {
    float p = Peak(b);
    if (p <= 0) return;
    float k = peak / p;
    for (float& v : b) v *= k;
}

void FadeEdges(Buffer& b, double fadeIn, double fadeOut) {
    size_t in = std::min(b.size(), Samples(fadeIn)), out = std::min(b.size(), Samples(fadeOut));
    for (size_t i = 0; i < in; ++i) b[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(i) / float(out);
}

} // namespace engine::audio::synth
