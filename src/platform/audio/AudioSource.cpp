/*
 * Keeps the Voice of the latest sound and passes calls on to AudioDevice, stopping the old sound
 * before a new one starts.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace engine::audio {

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::Play(const AudioClip& clip, bool loop, float volume, float pitch) {
    Stop();
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    voice_ = AudioDevice::Play(clip.AtPitch(pitch), loop, volume_);
}

void AudioSource::Stop() {
    AudioDevice::Stop(voice_);
    voice_ = {};
}

bool AudioSource::IsPlaying() const {
    return AudioDevice::IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    // Lasts until the next Play, which sets its own volume.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice::SetVolume(voice_, volume_);
}

} // namespace engine::audio
