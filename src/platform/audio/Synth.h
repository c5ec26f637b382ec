#pragma once
// Small building blocks for making sounds in code: oscillators with pitch glides and envelopes, noise
// bursts, one-pole filters. Buffers are mono float samples at 44.1 kHz.
//
// A buffer can be treated as a loop: with `wrap` set, whatever runs past the end continues at the
// start, so a loop rendered this way joins without a seam.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::audio::synth {

constexpr int kRate = 44100;
using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Soft }; // Soft: sine with a touch of second and third harmonic

struct Tone {
    double start = 0;    // seconds
    double length = 0.2; // seconds until the tone is cut (with a short fade)
    double freq = 440;   // Hz at the start
    double freqEnd = 0;  // Hz at the end of `glide` (0 = no glide)
    double glide = 0;    // seconds the glide takes (0 = the whole length)
    float gain = 0.5f;
    double attack = 0.004; // seconds of linear rise
    double decay = 0.2;    // exponential decay time constant after the attack (0 = sustain)
    double release = 0.01; // fade-out before the cut
    Wave wave = Wave::Sine;
    float vibratoHz = 0, vibratoDepth = 0; // depth as a fraction of the frequency
};

Buffer Silence(double seconds);
size_t Samples(double seconds);
// Mixes a tone into the buffer (grown as needed unless wrap).
void AddTone(Buffer& out, const Tone& tone, bool wrap = false);
// A bell or pluck: a few inharmonic partials that fade faster the higher they are.
void AddBell(Buffer& out, double start, double freq, float gain, double decay, bool wrap = false);
// Filtered white noise with an attack/decay envelope. Cutoffs of 0 leave that side open.
void AddNoise(Buffer& out, double start, double length, float gain, double attack, double decay,
              uint32_t seed, float lowpassHz = 0, float highpassHz = 0);

// One-pole filters; `wrap` runs them around the loop so the state at the start matches the end.
void LowPass(Buffer& buffer, float cutoffHz, bool wrap = false);
void HighPass(Buffer& buffer, float cutoffHz, bool wrap = false);
// Feedback echo around a loop.
void LoopEcho(Buffer& buffer, double delaySeconds, float feedback, float mix);

// Scales so the largest sample is `peak`.
void Normalize(Buffer& buffer, float peak);
// Fades the first `fadeInSeconds` up from zero and the last `fadeOutSeconds` down to zero (not for loops).
void FadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds);
float Peak(const Buffer& buffer);
// Makes a one-shot effect ready to play: cuts its tail below about -50 dB, fades both edges so neither
// clicks, and normalises it to `peak`.
Buffer FinishEffect(Buffer buffer, float peak);

// Equal-tempered note frequency; 69 = A4 = 440 Hz, 60 = middle C.
double Note(int midi);

// A small deterministic generator so every start-up makes the same sounds.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next();
    float Uniform(); // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint32_t s_;
};

} // namespace engine::audio::synth
