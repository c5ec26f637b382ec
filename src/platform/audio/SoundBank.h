#pragma once
// Sounds synthesised in code at start-up, so no sound files need to ship. The program registers its
// recipes once (a named effect each, and optionally one looping stereo bed, "music"); a bank then
// makes them all and hands out clips by name.
#include "platform/audio/AudioClip.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

class SoundBank {
public:
    // One effect: mono float samples at 44.1 kHz. The bank trims its silent tail, fades its edges and
    // scales it so its loudest sample is `peak`.
    struct EffectRecipe {
        std::string name;
        std::function<std::vector<float>()> make;
        float peak = 0.6f;
    };
    // The music loop as left and right channels of exactly equal length.
    using MusicRecipe = std::function<void(std::vector<float>& left, std::vector<float>& right)>;

    // Replaces the registered recipes (effects keep the order given).
    static void SetRecipes(std::vector<EffectRecipe> effects, MusicRecipe music);

    SoundBank() = default;
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Synthesises the effects at once (a few milliseconds) and the music on a worker thread (a few
    // tenths of a second), so start-up does not wait for it. Safe to call again; it rebuilds.
    void Build();
    bool IsBuilt() const { return !clips_.empty(); }

    // Null for an unknown name. Asking for "music" waits for it if it is still being made.
    const AudioClip* Find(std::string_view name) const;
    const AudioClip* Music() const;
    bool IsMusicReady() const;

    // The registered effect names, in their order (music not included).
    static std::vector<std::string> EffectNames();

    // One registered effect, finished (empty for an unknown name).
    static std::vector<float> Synthesize(std::string_view name);
    // The registered music loop (both empty when there is none).
    static void SynthesizeMusic(std::vector<float>& left, std::vector<float>& right);

private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    mutable std::future<std::unique_ptr<AudioClip>> pendingMusic_;
    mutable std::unique_ptr<AudioClip> music_;
};

} // namespace engine::audio
