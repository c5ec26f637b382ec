#include "shell/GameSounds.h"

#include "platform/audio/SoundBank.h"
#include "platform/audio/Synth.h"

#include <cmath>
#include <vector>

namespace Kelvane::Common {

using namespace engine::audio::synth;

namespace {

// A short bright tap for buttons.
Buffer Click() {
    Buffer b = Silence(0.06);
    Tone t;
    t.length = 0.05;
    t.freq = 1900;
    t.freqEnd = 1250;
    t.glide = 0.02;
    t.gain = 0.6f;
    t.attack = 0.001;
    t.decay = 0.012;
    AddTone(b, t);
    AddNoise(b, 0, 0.006, 0.25f, 0.0005, 0.0015, 11, 9000, 2500);
    return b;
}

// Dice shaken in a cup and thrown: a run of small hard knocks that thin out.
Buffer DiceRattle() {
    Buffer b = Silence(0.62);
    Rng rng(1234);
    double time = 0.0;
    for (int i = 0; i < 11; ++i) {
        float gain = 0.9f - 0.06f * float(i);
        AddNoise(b, time, 0.02, 0.5f * gain, 0.0005, 0.004, 100 + uint32_t(i), 6500, 1400);
        Tone knock;
        knock.start = time;
        knock.length = 0.03;
        knock.freq = rng.Range(1300, 2300);
        knock.freqEnd = knock.freq * 0.85;
        knock.gain = 0.35f * gain;
        knock.attack = 0.0008;
        knock.decay = 0.008;
        AddTone(b, knock);
        time += 0.028 + 0.006 * i + rng.Range(0, 0.015f);
    }
    return b;
}

// A soft wooden tap for each square a pawn walks.
Buffer PawnStep() {
    Buffer b = Silence(0.14);
    Tone body;
    body.length = 0.13;
    body.freq = 560;
    body.freqEnd = 380;
    body.glide = 0.05;
    body.gain = 0.7f;
    body.attack = 0.002;
    body.decay = 0.03;
    AddTone(b, body);
    Tone overtone = body;
    overtone.freq = 1120;
    overtone.freqEnd = 800;
    overtone.gain = 0.2f;
    overtone.decay = 0.012;
    AddTone(b, overtone);
    AddNoise(b, 0, 0.015, 0.15f, 0.0005, 0.004, 21, 2500, 300);
    return b;
}

// A pawn leaving its house: a quick rising hop and two bright notes.
Buffer PawnOut() {
    Buffer b = Silence(0.5);
    Tone hop;
    hop.length = 0.12;
    hop.freq = Note(67);
    hop.freqEnd = Note(72);
    hop.glide = 0.06;
    hop.gain = 0.4f;
    hop.attack = 0.004;
    hop.decay = 0.06;
    hop.wave = Wave::Triangle;
    AddTone(b, hop);
    AddBell(b, 0.07, Note(76), 0.35f, 0.09);
    AddBell(b, 0.14, Note(79), 0.4f, 0.12);
    return b;
}

// A capture: a falling swoosh that ends in a low thump.
Buffer Capture() {
    Buffer b = Silence(0.6);
    Tone fall;
    fall.length = 0.36;
    fall.freq = 950;
    fall.freqEnd = 140;
    fall.gain = 0.45f;
    fall.attack = 0.005;
    fall.decay = 0.16;
    fall.wave = Wave::Triangle;
    AddTone(b, fall);
    AddNoise(b, 0, 0.3, 0.3f, 0.01, 0.08, 31, 1800, 200);
    Tone thump;
    thump.start = 0.3;
    thump.length = 0.28;
    thump.freq = 110;
    thump.freqEnd = 48;
    thump.glide = 0.12;
    thump.gain = 0.8f;
    thump.attack = 0.002;
    thump.decay = 0.08;
    AddTone(b, thump);
    AddNoise(b, 0.3, 0.03, 0.25f, 0.0005, 0.01, 32, 900);
    return b;
}

// A pawn arriving home: a happy arpeggio of bells.
Buffer PawnHome() {
    Buffer b = Silence(1.1);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        AddBell(b, 0.085 * i, Note(notes[i]), 0.32f, i == 3 ? 0.32 : 0.18);
    return b;
}

// Your turn: a gentle two-note chime.
Buffer TurnChime() {
    Buffer b = Silence(0.95);
    AddBell(b, 0.0, Note(76), 0.35f, 0.3);
    AddBell(b, 0.13, Note(81), 0.4f, 0.35);
    return b;
}

// A turn that could not move: two falling notes.
Buffer Miss() {
    Buffer b = Silence(0.6);
    Tone a;
    a.length = 0.2;
    a.freq = Note(67);
    a.freqEnd = Note(66);
    a.gain = 0.45f;
    a.attack = 0.006;
    a.decay = 0.15;
    a.wave = Wave::Triangle;
    AddTone(b, a);
    Tone c = a;
    c.start = 0.22;
    c.length = 0.36;
    c.freq = Note(63);
    c.freqEnd = Note(59);
    c.glide = 0.3;
    c.decay = 0.2;
    c.vibratoHz = 6;
    c.vibratoDepth = 0.006f;
    AddTone(b, c);
    LowPass(b, 2500);
    return b;
}

// Coins bursting out: a sparkle of small high pings.
Buffer CoinBurst() {
    Buffer b = Silence(0.95);
    Rng rng(777);
    const int scale[] = {84, 86, 88, 91, 93, 96, 98};
    for (int i = 0; i < 16; ++i) {
        double time = 0.6 * std::pow(rng.Uniform(), 1.3f);
        int note = scale[rng.Next() % 7];
        AddBell(b, time, Note(note), rng.Range(0.12f, 0.25f), rng.Range(0.05f, 0.12f));
    }
    AddNoise(b, 0, 0.5, 0.05f, 0.02, 0.15, 41, 12000, 5000);
    return b;
}

// One coin collected: a short two-note ding.
Buffer CoinCollect() {
    Buffer b = Silence(0.34);
    Tone first;
    first.length = 0.07;
    first.freq = Note(83);
    first.gain = 0.35f;
    first.attack = 0.002;
    first.decay = 0.0;
    first.release = 0.01;
    first.wave = Wave::Triangle;
    AddTone(b, first);
    AddBell(b, 0.065, Note(88), 0.45f, 0.07);
    Tone second;
    second.start = 0.065;
    second.length = 0.25;
    second.freq = Note(88);
    second.gain = 0.2f;
    second.attack = 0.002;
    second.decay = 0.06;
    second.wave = Wave::Triangle;
    AddTone(b, second);
    LowPass(b, 7000);
    return b;
}

// The spin wheel's peg passing the pointer.
Buffer WheelTick() {
    Buffer b = Silence(0.04);
    Tone t;
    t.length = 0.035;
    t.freq = 2600;
    t.freqEnd = 2000;
    t.gain = 0.5f;
    t.attack = 0.0005;
    t.decay = 0.006;
    t.wave = Wave::Triangle;
    AddTone(b, t);
    AddNoise(b, 0, 0.004, 0.3f, 0.0002, 0.001, 51, 10000, 3000);
    LowPass(b, 9000);
    return b;
}

// A panel appearing: a soft rising bloop.
Buffer Popup() {
    Buffer b = Silence(0.22);
    Tone t;
    t.length = 0.2;
    t.freq = 320;
    t.freqEnd = 680;
    t.glide = 0.09;
    t.gain = 0.6f;
    t.attack = 0.006;
    t.decay = 0.06;
    AddTone(b, t);
    Tone shimmer = t;
    shimmer.freq = 640;
    shimmer.freqEnd = 1360;
    shimmer.gain = 0.12f;
    shimmer.decay = 0.04;
    AddTone(b, shimmer);
    return b;
}

// The end of a match: a rising arpeggio resolving into a warm chord.
Buffer GameOver() {
    Buffer b = Silence(2.2);
    const int arp[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i) {
        Tone t;
        t.start = 0.13 * i;
        t.length = 0.4;
        t.freq = Note(arp[i]);
        t.gain = 0.22f;
        t.attack = 0.005;
        t.decay = 0.18;
        t.wave = Wave::Triangle;
        AddTone(b, t);
        AddBell(b, 0.13 * i, Note(arp[i] + 12), 0.18f, 0.15);
    }
    const int chord[] = {60, 64, 67, 72, 76};
    for (int note : chord) {
        Tone t;
        t.start = 0.55;
        t.length = 1.6;
        t.freq = Note(note);
        t.gain = 0.13f;
        t.attack = 0.03;
        t.decay = 0.65;
        t.release = 0.3;
        t.wave = Wave::Soft;
        t.vibratoHz = 5;
        t.vibratoDepth = 0.002f;
        AddTone(b, t);
    }
    AddBell(b, 0.55, Note(84), 0.2f, 0.5);
    LowPass(b, 6000);
    return b;
}

// A calm looping bed of soft chords and a gentle melody that loops without a seam.
void Music(std::vector<float>& left, std::vector<float>& right) {
    // 84 beats a minute makes a beat exactly 31500 samples; eight bars of four beats, then it repeats.
    constexpr double kBeat = 60.0 / 84.0;
    constexpr int kBars = 8;
    const double loop = kBars * 4 * kBeat;
    const size_t n = Samples(loop);

    struct Chord {
        int bass;
        int pad[4];
    };
    const Chord chords[kBars] = {
        {48, {60, 64, 67, 71}}, // C maj7
        {45, {57, 60, 64, 67}}, // A min7
        {41, {57, 60, 64, 65}}, // F maj7
        {43, {55, 59, 62, 64}}, // G6
        {48, {60, 64, 67, 72}}, // C
        {40, {59, 62, 64, 67}}, // E min7
        {41, {57, 60, 64, 67}}, // F maj9 (no root)
        {43, {55, 60, 62, 67}}, // G sus4
    };
    struct MelodyNote {
        double beat;
        int note;
    };
    const MelodyNote melody[] = {
        {0, 76},   {1.5, 79},  {3, 74},                // bar 1
        {4.5, 72}, {5, 76},    {6.5, 69},              // bar 2
        {8, 81},   {9.5, 79},  {10, 76},   {11, 72},   // bar 3
        {13, 74},  {14.5, 76},                         // bar 4
        {16, 79},  {17, 76},   {17.5, 79}, {18.5, 81}, // bar 5
        {20, 79},  {21.5, 76}, {23, 74},               // bar 6
        {24, 72},  {25, 74},   {25.5, 76}, {26.5, 79}, // bar 7
        {28, 74},  {30, 67},                           // bar 8, leading back to the top
    };

    Buffer padL(n, 0.0f), padR(n, 0.0f), bass(n, 0.0f), mel(n, 0.0f);
    for (int bar = 0; bar < kBars; ++bar) {
        double barStart = bar * 4 * kBeat;
        for (int note : chords[bar].pad) {
            Tone t;
            t.start = barStart;
            t.length = 4 * kBeat + 0.9; // overlaps into the next chord; the last wraps to the top
            t.gain = 0.075f;
            t.attack = 0.45;
            t.decay = 4.0;
            t.release = 0.9;
            t.wave = Wave::Triangle;
            t.vibratoHz = 0.4f;
            t.vibratoDepth = 0.0015f;
            t.freq = Note(note) * 0.9985;
            AddTone(padL, t, true);
            t.freq = Note(note) * 1.0015;
            t.vibratoHz = 0.33f;
            AddTone(padR, t, true);
        }
        for (int beat : {0, 2}) {
            Tone b;
            b.start = barStart + beat * kBeat;
            b.length = 2 * kBeat;
            b.freq = Note(chords[bar].bass + (beat == 2 ? 12 : 0));
            b.gain = beat == 0 ? 0.3f : 0.16f;
            b.attack = 0.02;
            b.decay = 0.9;
            b.release = 0.25;
            b.wave = Wave::Soft;
            AddTone(bass, b, true);
        }
    }
    for (const MelodyNote& m : melody) {
        double start = m.beat * kBeat;
        AddBell(mel, start, Note(m.note), 0.12f, 0.5, true);
        Tone body;
        body.start = start;
        body.length = 1.4;
        body.freq = Note(m.note);
        body.gain = 0.06f;
        body.attack = 0.01;
        body.decay = 0.45;
        body.release = 0.3;
        body.wave = Wave::Soft;
        AddTone(mel, body, true);
    }
    LowPass(padL, 1400, true);
    LowPass(padR, 1400, true);
    LowPass(bass, 600, true);
    Buffer echoL = mel, echoR = mel;
    LoopEcho(echoL, 0.75 * kBeat, 0.32f, 0.45f);
    LoopEcho(echoR, 1.0 * kBeat, 0.32f, 0.45f);

    left.assign(n, 0.0f);
    right.assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        left[i] = padL[i] + bass[i] + echoL[i];
        right[i] = padR[i] + bass[i] + echoR[i];
    }
    float peak = std::max(Peak(left), Peak(right));
    if (peak > 0)
        for (size_t i = 0; i < n; ++i) {
            left[i] *= 0.5f / peak;
            right[i] *= 0.5f / peak;
        }
}

} // namespace

void RegisterGameSounds() {
    // Every effect: its name, its recipe and the peak it is normalised to.
    engine::audio::SoundBank::SetRecipes(
        {
            {"click", Click, 0.6f},
            {"dice_rattle", DiceRattle, 0.7f},
            {"pawn_step", PawnStep, 0.6f},
            {"pawn_out", PawnOut, 0.65f},
            {"capture", Capture, 0.8f},
            {"pawn_home", PawnHome, 0.65f},
            {"turn_chime", TurnChime, 0.55f},
            {"miss", Miss, 0.6f},
            {"coin_burst", CoinBurst, 0.6f},
            {"coin_collect", CoinCollect, 0.6f},
            {"wheel_tick", WheelTick, 0.5f},
            {"popup", Popup, 0.55f},
            {"game_over", GameOver, 0.75f},
        },
        Music);
}

} // namespace Kelvane::Common
