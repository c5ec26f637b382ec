#pragma once
// Every sound of the game, synthesised in code at start-up (no sound files ship with the game).
//
// Effects: "click", "dice_rattle", "pawn_step", "pawn_out", "capture", "pawn_home", "turn_chime",
// "miss", "coin_burst", "coin_collect", "wheel_tick", "popup", "game_over"; and "music", a calm
// looping bed of soft chords and a gentle melody that loops without a seam.
#include "platform/audio/AudioClip.h"

#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

class SoundBank {
public:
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

    // The effect names, in a fixed order (music not included).
    static const std::vector<std::string>& EffectNames();

    // The individual recipes, usable on their own (mono float samples at 44.1 kHz).
    static std::vector<float> Synthesize(std::string_view name);
    // The music loop as left and right channels of exactly equal length.
    static void SynthesizeMusic(std::vector<float>& left, std::vector<float>& right);

private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    mutable std::future<std::unique_ptr<AudioClip>> pendingMusic_;
    mutable std::unique_ptr<AudioClip> music_;
};

} // namespace engine::audio
