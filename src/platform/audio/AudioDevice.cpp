/*
 * Plays clips on SDL_mixer channels, with channel 0 for music and channels 1 to 16 for sounds. One
 * shared State holds the volumes and a generation number per channel. Play stamps its channel with
 * a new generation and returns both as a Voice; later calls on that Voice act only while the stamp
 * still matches. Volumes set while the device is closed are kept and used once it opens. A clip
 * must outlive its playback, because the mixer reads the clip's own samples.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::audio {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kSoundGroup = 1;
constexpr int kTotalChannels = AudioDevice::kSoundChannels + 1;

// A generation of 0 marks a channel without an owner. The volume array holds each sound's own
// volume before the sound setting is applied, so it can be rescaled later.
struct State {
    bool open = false;
    bool ownsSubsystem = false;
    bool reportedFailure = false;
    float soundVolume = 1, musicVolume = 1;
    std::array<uint32_t, kTotalChannels> generation{};
    std::array<float, kTotalChannels> volume{};
    uint32_t nextGeneration = 1;
};

State& S() {
    static State state;
    return state;
}

// Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64.
int ToMixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The range check comes before the array lookup, so a default Voice with channel -1 is refused.
// The music channel is refused too.
bool Owns(Voice v) {
    return S().open && v.channel > kMusicChannel && v.channel < kTotalChannels && v.generation != 0 &&
           S().generation[size_t(v.channel)] == v.generation;
}

} // namespace

bool AudioDevice::Open() {
    State& s = S();
    if (s.open) return true;
    auto fail = [&](const char* what) {
        if (!s.reportedFailure)
            Log::Warn("Audio unavailable ({}: {}); the game runs silent", what, SDL_GetError());
        s.reportedFailure = true;
        return false;
    };
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("audio subsystem");
        // Remembered so that Close shuts down the audio subsystem only if it was started here.
        s.ownsSubsystem = true;
    }
    // No format changes allowed: the mixer converts for the hardware, so our 44.1 kHz samples play as is.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) !=
        0) {
        if (s.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.ownsSubsystem = false;
        return fail("device");
    }
    Mix_AllocateChannels(kTotalChannels);
    Mix_ReserveChannels(1); // the music channel is never picked for a sound
    Mix_GroupChannels(1, kTotalChannels - 1, kSoundGroup);
    s.open = true;
    // The generation counter itself is not reset, so voices from before a Close do not match
    // sounds started after reopening.
    s.generation.fill(0);
    Mix_Volume(kMusicChannel, ToMixVolume(s.musicVolume));
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("Audio: {} channels on '{}'", kSoundChannels, driver ? driver : "?");
    return true;
}

void AudioDevice::Close() {
    State& s = S();
    if (!s.open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    s.open = false;
    s.generation.fill(0);
    if (s.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.ownsSubsystem = false;
}

bool AudioDevice::IsOpen() {
    return S().open;
}

Voice AudioDevice::Play(const AudioClip& clip, bool loop, float volume) {
    State& s = S();
    if (!s.open) return {};
    Mix_Chunk* chunk = clip.Chunk();
    if (!chunk) return {};
    // A negative result means every sound channel is busy; the oldest sound is then halted to make
    // room, and its Voice stops matching once the new stamp is written.
    int channel = Mix_GroupAvailable(kSoundGroup);
    if (channel < 0) {
        channel = Mix_GroupOldest(kSoundGroup);
        if (channel < 0) channel = 1;
        Mix_HaltChannel(channel);
    }
    size_t c = size_t(channel);
    // Set before the sound starts, so it does not begin at the channel's previous volume. With a
    // sound volume of 0.5 and a setting of 0.5 the mixer gets 32.
    s.volume[c] = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(channel, ToMixVolume(s.volume[c] * s.soundVolume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Debug("Sound '{}' could not start: {}", clip.Name(), Mix_GetError());
        return {};
    }
    s.generation[c] = s.nextGeneration++;
    // When the counter wraps round, 0 is skipped because it means no owner.
    if (s.nextGeneration == 0) s.nextGeneration = 1;
    return {channel, s.generation[c]};
}

bool AudioDevice::IsPlaying(Voice voice) {
    // A sound that ends by itself leaves its stamp behind, so the mixer must be asked as well.
    return Owns(voice) && Mix_Playing(voice.channel) != 0;
}

void AudioDevice::Stop(Voice voice) {
    if (!Owns(voice)) return;
    Mix_HaltChannel(voice.channel);
    S().generation[size_t(voice.channel)] = 0;
}

void AudioDevice::SetVolume(Voice voice, float volume) {
    if (!Owns(voice)) return;
    State& s = S();
    s.volume[size_t(voice.channel)] = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(voice.channel, ToMixVolume(s.volume[size_t(voice.channel)] * s.soundVolume));
}

void AudioDevice::StopAllSounds() {
    if (!S().open) return;
    // Halts only the sound group, so music plays on. The stamps stay, but IsPlaying turns false
    // because the channels are idle.
    Mix_HaltGroup(kSoundGroup);
}

void AudioDevice::SetSoundVolume(float volume) {
    State& s = S();
    s.soundVolume = std::clamp(volume, 0.0f, 1.0f);
    if (!s.open) return;
    // Starts at 1 to leave the music volume alone, and rescales each channel from its own stored
    // volume.
    for (int c = 1; c < kTotalChannels; ++c)
        Mix_Volume(c, ToMixVolume(s.volume[size_t(c)] * s.soundVolume));
}

float AudioDevice::SoundVolume() {
    return S().soundVolume;
}

void AudioDevice::PlayMusic(const AudioClip& clip) {
    if (!S().open) return;
    Mix_Chunk* chunk = clip.Chunk();
    // Returning before the halt keeps the current music playing when the new clip has no chunk.
    if (!chunk) return;
    Mix_HaltChannel(kMusicChannel);
    Mix_Volume(kMusicChannel, ToMixVolume(S().musicVolume));
    if (Mix_PlayChannel(kMusicChannel, chunk, -1) < 0)
        Log::Debug("Music could not start: {}", Mix_GetError());
}

void AudioDevice::StopMusic() {
    if (S().open) Mix_HaltChannel(kMusicChannel);
}

bool AudioDevice::IsMusicPlaying() {
    return S().open && Mix_Playing(kMusicChannel) != 0;
}

void AudioDevice::SetMusicVolume(float volume) {
    State& s = S();
    s.musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (s.open) Mix_Volume(kMusicChannel, ToMixVolume(s.musicVolume));
}

float AudioDevice::MusicVolume() {
    return S().musicVolume;
}

} // namespace engine::audio
