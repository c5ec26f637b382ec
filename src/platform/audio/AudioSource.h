#pragma once
// One place sounds come from (a button, a seat panel, the sound manager). It plays one sound at a time:
// a new Play replaces the previous one. Silent when the audio device is unavailable.
#include "platform/audio/AudioDevice.h"

namespace engine::audio {

class AudioClip;

class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource(); // the sound stops with its source
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // volume 0..1; pitch > 1 plays higher and shorter (resampled copy, steps of 0.05).
    void Play(const AudioClip& clip, bool loop = false, float volume = 1, float pitch = 1);
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float volume);
    float Volume() const { return volume_; }

private:
    Voice voice_;
    float volume_ = 1;
};

} // namespace engine::audio
