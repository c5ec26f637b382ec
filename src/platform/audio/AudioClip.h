#pragma once
// A sound held in memory as 44.1 kHz, 16-bit, interleaved stereo samples, with the mixer chunk that
// plays it and pitch-shifted copies made on demand.
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    AudioClip(std::string name, std::vector<int16_t> interleavedStereo);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // From float samples in [-1, 1] (clamped).
    static std::unique_ptr<AudioClip> FromMono(std::string name, const std::vector<float>& mono);
    static std::unique_ptr<AudioClip> FromStereo(std::string name, const std::vector<float>& left,
                                                 const std::vector<float>& right);

    const std::string& Name() const { return name_; }
    const std::vector<int16_t>& Samples() const { return samples_; }
    size_t Frames() const { return samples_.size() / kChannels; }
    double Duration() const { return double(Frames()) / kSampleRate; }

    // Pitch is applied by resampling (higher pitch = shorter sound). Pitches are rounded to steps of
    // 0.05 and clamped to 0.25..4; each step's copy is made once and kept. Pitch 1 is the clip itself.
    const AudioClip& AtPitch(float pitch) const;
    static float RoundPitch(float pitch);
    size_t PitchedCopies() const { return pitched_.size(); }

    // The mixer chunk for these samples, made on first use while the audio device is open; null when
    // audio is unavailable.
    Mix_Chunk* Chunk() const;

private:
    std::string name_;
    std::vector<int16_t> samples_;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable std::map<int, std::unique_ptr<AudioClip>> pitched_;
};

} // namespace engine::audio
