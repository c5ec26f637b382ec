#pragma once
// One audio source of the sound manager's pool, on an object of its own. A looping sound is the
// music and plays on the mixer's music channel; anything else on an effect channel.
//
// Whether the source is busy follows the clip's length on the game's unscaled clock, so the pool
// behaves the same with or without a sound device (and in headless runs).
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace engine::audio {
class AudioClip;
}

namespace Kelvane::Common {

class SoundSource final : public engine::Component {
public:
    void Play(const engine::audio::AudioClip& clip, bool loop, float pitch, float volume);
    void Stop();
    bool isPlaying() const;
    bool loop() const { return loop_; }
    float volume() const { return volume_; }
    float pitch() const { return pitch_; }
    const engine::audio::AudioClip* clip() const { return clip_; }
    void SetVolume(float volume);
    // Holds the music at silence without losing its place (volume comes back on Resume).
    void Pause();
    void Resume();
    bool paused() const { return paused_; }

protected:
    void OnDestroy() override;

private:
    void ApplyVolume();

    engine::audio::AudioSource source_;
    const engine::audio::AudioClip* clip_ = nullptr;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    double endsAt_ = 0;
};

} // namespace Kelvane::Common
