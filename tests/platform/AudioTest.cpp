// Synthesised sounds, pitch copies and the mixer's channel pool.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

using namespace engine;
using namespace engine::audio;

namespace {

// Built once: synthesis takes a moment under the sanitizers.
const SoundBank& Bank() {
    static SoundBank* bank = [] {
        auto* b = new SoundBank();
        b->Build();
        return b;
    }();
    return *bank;
}

// The loudest sample among the last `tail` samples (all of them when tail is 0).
int Peak(const AudioClip& clip, size_t tail = 0) {
    const auto& s = clip.Samples();
    size_t from = tail && tail < s.size() ? s.size() - tail : 0;
    int peak = 0;
    for (size_t i = from; i < s.size(); ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

} // namespace

TEST(AudioSynthTest, EveryEffectIsAudibleUnclippedAndEndsInSilence) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    } cases[] = {
        {"click", 0.02, 0.15},    {"wheel_tick", 0.01, 0.08}, {"pawn_step", 0.05, 0.25},
        {"popup", 0.08, 0.4},     {"coin_collect", 0.1, 0.5}, {"pawn_out", 0.2, 0.8},
        {"miss", 0.25, 0.9},      {"capture", 0.3, 1.0},      {"dice_rattle", 0.3, 1.0},
        {"turn_chime", 0.3, 2.2}, {"coin_burst", 0.4, 1.5},   {"pawn_home", 0.5, 2.2},
        {"game_over", 1.2, 3.5},
    };
    ASSERT_EQ(std::size(cases), SoundBank::EffectNames().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip* clip = Bank().Find(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Duration(), c.minSeconds);
        EXPECT_LE(clip->Duration(), c.maxSeconds);
        int peak = Peak(*clip);
        EXPECT_GT(peak, 32767 / 4); // clearly audible
        EXPECT_LT(peak, 32767);     // never clipped
        // Starts and stops at silence, so neither edge clicks.
        EXPECT_LT(std::abs(int(clip->Samples().front())), 300);
        EXPECT_LT(Peak(*clip, 20), 300);
    }
    EXPECT_EQ(Bank().Find("no_such_sound"), nullptr);
}

TEST(AudioSynthTest, MusicLoopJoinsWithoutAClick) {
    const AudioClip* music = Bank().Music();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Frames(), 32u * 31500u); // eight bars at 84 beats a minute
    const auto& s = music->Samples();
    // The largest step between neighbouring samples anywhere in the loop, per channel...
    int maxStep = 0;
    for (size_t i = 2; i < s.size(); ++i)
        maxStep = std::max(maxStep, std::abs(s[i] - s[i - 2]));
    EXPECT_GT(Peak(*music), 32767 / 4);
    EXPECT_LT(Peak(*music), 32767);
    // ...bounds the step across the seam (last frame -> first frame).
    for (int c = 0; c < 2; ++c) {
        int seam = std::abs(int(s[size_t(c)]) - int(s[s.size() - 2 + size_t(c)]));
        EXPECT_LE(seam, maxStep) << "channel " << c;
        EXPECT_LT(seam, 32767 / 50) << "channel " << c;
    }
}

TEST(AudioSynthTest, PitchIsResampledAndCachedPerStep) {
    const AudioClip* chime = Bank().Find("turn_chime");
    ASSERT_NE(chime, nullptr);
    EXPECT_EQ(&chime->AtPitch(1.0f), chime);
    EXPECT_EQ(&chime->AtPitch(1.01f), chime); // rounds to 1.00
    const AudioClip& up = chime->AtPitch(2.0f);
    EXPECT_NEAR(double(up.Frames()), chime->Frames() / 2.0, 1.0);
    const AudioClip& down = chime->AtPitch(0.5f);
    EXPECT_NEAR(double(down.Frames()), chime->Frames() * 2.0, 2.0);
    // One copy per 0.05 step.
    EXPECT_EQ(&chime->AtPitch(1.21f), &chime->AtPitch(1.19f));
    EXPECT_NE(&chime->AtPitch(1.20f), &chime->AtPitch(1.25f));
    EXPECT_EQ(AudioClip::RoundPitch(99.0f), 4.0f);
    EXPECT_EQ(AudioClip::RoundPitch(-1.0f), 0.25f);
    EXPECT_EQ(AudioClip::RoundPitch(NAN), 1.0f);
    // The higher copy really is higher: more zero crossings per second.
    auto crossingsPerSecond = [](const AudioClip& c) {
        int n = 0;
        const auto& s = c.Samples();
        for (size_t i = 2; i < s.size(); i += 2)
            n += (s[i - 2] < 0) != (s[i] < 0);
        return n / c.Duration();
    };
    EXPECT_GT(crossingsPerSecond(up), 1.8 * crossingsPerSecond(*chime));
}

TEST(AudioDeviceTest, SourcesPlayStopAndLoseStolenChannels) {
    if (!AudioDevice::Open()) GTEST_SKIP() << "no audio device here";
    const AudioClip* music = Bank().Music(); // long enough to still be playing during the test
    const AudioClip* click = Bank().Find("click");
    ASSERT_TRUE(music && click);

    AudioSource a;
    a.Play(*music, true, 0.5f, 1.0f);
    EXPECT_TRUE(a.IsPlaying());
    a.SetVolume(0.2f);
    EXPECT_FLOAT_EQ(a.Volume(), 0.2f);
    a.Stop();
    EXPECT_FALSE(a.IsPlaying());

    // Fill the pool, then one more: the oldest sound gives up its channel.
    std::vector<std::unique_ptr<AudioSource>> sources;
    for (int i = 0; i < AudioDevice::kSoundChannels + 1; ++i) {
        sources.push_back(std::make_unique<AudioSource>());
        sources.back()->Play(*music, true, 0.1f, 1.0f + 0.05f * (i % 3));
    }
    EXPECT_FALSE(sources.front()->IsPlaying());
    EXPECT_TRUE(sources.back()->IsPlaying());
    // Stopping the evicted source must not silence the sound that took its channel.
    sources.front()->Stop();
    int playing = 0;
    for (auto& s : sources)
        playing += s->IsPlaying();
    EXPECT_EQ(playing, AudioDevice::kSoundChannels);

    // Music has its own channel and volume, untouched by the sound pool.
    AudioDevice::SetMusicVolume(0.4f);
    AudioDevice::PlayMusic(*music);
    EXPECT_TRUE(AudioDevice::IsMusicPlaying());
    AudioDevice::StopAllSounds();
    EXPECT_TRUE(AudioDevice::IsMusicPlaying());
    EXPECT_FLOAT_EQ(AudioDevice::MusicVolume(), 0.4f);
    sources.clear(); // a source's sound ends with it
    AudioDevice::StopMusic();
    EXPECT_FALSE(AudioDevice::IsMusicPlaying());
    AudioDevice::Close();
}

TEST(AudioDeviceTest, WithoutADeviceEverythingIsASilentNoOp) {
    AudioDevice::Close();
    const char* old = SDL_getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    bool ownsAudio = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (ownsAudio) GTEST_SKIP() << "audio subsystem already running";
    SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    int warnings = Log::WarningCount();
    EXPECT_FALSE(AudioDevice::Open());
    EXPECT_FALSE(AudioDevice::Open()); // a second attempt does not repeat the warning
    EXPECT_LE(Log::WarningCount(), warnings + 1);
    EXPECT_FALSE(AudioDevice::IsOpen());

    AudioSource source;
    source.Play(*Bank().Find("click"), false, 1.0f, 1.5f);
    EXPECT_FALSE(source.IsPlaying());
    source.SetVolume(0.5f);
    source.Stop();
    AudioDevice::PlayMusic(*Bank().Music());
    EXPECT_FALSE(AudioDevice::IsMusicPlaying());
    if (old)
        SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        SDL_setenv("SDL_AUDIODRIVER", "", 1);
}
