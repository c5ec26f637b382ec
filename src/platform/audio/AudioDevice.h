#pragma once
// The mixer: one output device with a fixed pool of sound channels plus one channel kept for music.
// When the device cannot be opened (no sound hardware, a dummy driver that refuses) it says so once in
// the log and every call becomes a silent no-op.
#include <cstdint>

namespace engine::audio {

class AudioClip;

// One sound started on the mixer. It stays "playing" only while its channel still plays that very
// sound (a channel reused for a newer sound no longer counts for the old voice).
struct Voice {
    int channel = -1;
    uint32_t generation = 0;
};

class AudioDevice {
public:
    static constexpr int kSoundChannels = 16;

    // 44.1 kHz, 16-bit stereo. Opens the audio subsystem itself when needed.
    static bool Open();
    static void Close();
    static bool IsOpen();

    // A free sound channel is used, or the one playing the oldest sound when all are busy.
    static Voice Play(const AudioClip& clip, bool loop, float volume);
    static bool IsPlaying(Voice voice);
    static void Stop(Voice voice);
    static void SetVolume(Voice voice, float volume);
    static void StopAllSounds();

    // Multiplies every sound's own volume (the sound setting).
    static void SetSoundVolume(float volume);
    static float SoundVolume();

    // Music loops on its own channel with its own volume.
    static void PlayMusic(const AudioClip& clip);
    static void StopMusic();
    static bool IsMusicPlaying();
    static void SetMusicVolume(float volume);
    static float MusicVolume();
};

} // namespace engine::audio
