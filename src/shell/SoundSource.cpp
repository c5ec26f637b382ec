/*
 * Plays one clip at a time and routes it by its loop flag: looping clips to the device's music
 * calls, others to the source's own effect channel. Play records the clip and its end time, and
 * the other methods read that state to choose the channel.
 */
#include "shell/SoundSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace Kelvane::Common {

using engine::audio::AudioDevice;

void SoundSource::Play(const engine::audio::AudioClip& clip, bool loop, float pitch, float volume) {
    // This must come before loop_ is overwritten, because Stop uses the old flag to pick the
    // channel to silence.
    Stop();
    clip_ = &clip;
    loop_ = loop;
    pitch_ = pitch;
    volume_ = volume;
    paused_ = false;
    playing_ = true;
    // A 2 s clip at a rounded pitch of 0.5 is busy for 4 s. The floor of 0.01 keeps a zero pitch
    // from dividing by zero.
    float p = engine::audio::AudioClip::RoundPitch(pitch);
    endsAt_ = engine::Time::unscaledTimeAsDouble() + clip.Duration() / std::max(p, 0.01f);
    if (loop) {
        AudioDevice::SetMusicVolume(volume);
        AudioDevice::PlayMusic(clip);
    } else {
        source_.Play(clip, false, volume, pitch);
    }
}

void SoundSource::Stop() {
    if (playing_ && loop_) AudioDevice::StopMusic();
    if (playing_ && !loop_) source_.Stop();
    playing_ = false;
}

bool SoundSource::isPlaying() const {
    if (!playing_) return false;
    return loop_ || engine::Time::unscaledTimeAsDouble() < endsAt_;
}

void SoundSource::SetVolume(float volume) {
    volume_ = volume;
    ApplyVolume();
}

void SoundSource::Pause() {
    paused_ = true;
    ApplyVolume();
}

void SoundSource::Resume() {
    paused_ = false;
    ApplyVolume();
}

void SoundSource::ApplyVolume() {
    if (!playing_) return;
    // volume_ keeps the wanted level during a pause, so Resume can restore it.
    float v = paused_ ? 0.0f : volume_;
    if (loop_)
        AudioDevice::SetMusicVolume(v);
    else
        source_.SetVolume(v);
}

void SoundSource::OnDestroy() {
    Stop();
}

} // namespace Kelvane::Common
