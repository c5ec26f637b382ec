/*
 * Sounds asked for through Play reach AudioPlay by way of the plugged-in backend, which Awake sets
 * and OnDestroy clears. AudioPlay looks up the sound's entry, checks the switches and borrows an
 * idle source from the pool that Start fills. The switches are read from the preferences each time
 * they are needed, so a change counts from the next sound on. Music is the exception: its source
 * is remembered in its entry so that volume, pause and resume can act on it while it plays.
 */
#include "shell/SettingManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/DataPaths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"
#include "shell/AudioTypeNames.h"
#include "shell/ContentField.h"
#include "shell/SoundSource.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <fstream>
#include <utility>

namespace Kelvane::Common {

SettingManager* SettingManager::Instance = nullptr;
engine::Event<SettingType, bool> SettingManager::OnSettingValueLoaded;

namespace {
SettingManager::PlayBackend& Backend() {
    static SettingManager::PlayBackend backend;
    return backend;
}
} // namespace

void SettingManager::PlayThrough(AudioType audioType, float pitch) {
    const PlayBackend& current = Backend();
    if (!current) return;
    // A copy, so that a backend that replaces itself while playing stays alive for this call.
    PlayBackend backend = current;
    backend(audioType, pitch);
}

void SettingManager::SetPlayBackend(PlayBackend backend) {
    Backend() = std::move(backend);
    // Taken from the stored function, so the inline test in Play always agrees with it; an empty
    // backend turns playing off.
    hasBackend_ = bool(Backend());
}

std::vector<SettingData> SettingManager::DefaultSettingDatas() {
    std::vector<SettingData> out;
    for (SettingType t : {SettingType::SOUND, SettingType::MUSIC, SettingType::VIBRATION}) {
        SettingData d;
        d.settingType = t;
        // Gives sound and music a default of 1 and vibration a default of 0.
        d.UpdateKey(t != SettingType::VIBRATION);
        out.push_back(d);
    }
    return out;
}

std::vector<AudioData> SettingManager::LoadAudioDatas(const std::string& contentFile,
                                                      const engine::audio::SoundBank& bank) {
    std::vector<AudioData> out;
    std::ifstream in(contentFile);
    // With exceptions turned off, malformed text gives a discarded value, so a bad table ends in a
    // warning and an empty list instead of a throw.
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (!in || table.is_discarded() || !table.is_array()) {
        engine::Log::Warn("sound table {} could not be read; the game plays no sounds", contentFile);
        return out;
    }
    for (const auto& row : table) {
        if (!row.is_object()) continue;
        AudioType type = AudioTypeFromName(ContentField(row, "audioType", std::string()));
        std::string clip = ContentField(row, "clip", std::string());
        if (type == AudioType::NONE || clip.empty()) {
            engine::Log::Warn("sound table {}: a row without a known audioType or clip is skipped",
                              contentFile);
            continue;
        }
        AudioData d;
        d.AudioType = type;
        d.clipName = clip;
        d.IsLoop = ContentField(row, "loop", false);
        d.Volume = ContentField(row, "volume", 1.0f);
        d.HapticTypes = engine::services::HapticPatternFromName(ContentField(row, "haptic", std::string()));
        // The music is made on a worker while the game starts; it is looked up when first played.
        if (clip != "music") {
            d.AudioClip = bank.Find(clip);
            // The entry is kept even without its clip: AudioPlay can still vibrate for it and
            // looks the clip up again at each request.
            if (!d.AudioClip)
                engine::Log::Warn("sound table {}: there is no sound called '{}'", contentFile, clip);
        }
        out.push_back(std::move(d));
    }
    return out;
}

void SettingManager::Awake() {
    if (Instance && Instance != this) {
        // One manager for the whole run: a second copy goes at once.
        duplicate_ = true;
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::Time::SetTargetFrameRate(60);
    if (settingDatas.empty()) settingDatas = DefaultSettingDatas();
    // Looks up Instance at each call instead of capturing this, so the stored function holds no
    // pointer to a manager that may be gone.
    SetPlayBackend([](AudioType type, float pitch) {
        if (Instance) Instance->AudioPlay(type, pitch);
    });
}

void SettingManager::Start() {
    if (duplicate_) return;
    // A source that cannot be made is left out, so the pool may end up smaller than kPoolSize but
    // holds no null entries.
    for (int i = 0; i < kPoolSize; ++i) {
        engine::GameObject* g = engine::GameObject::Create(fmt::format("AudioSource_{}", i), &gameObject());
        if (!g) {
            engine::Log::Error("Failed to create new GameObject for AudioSource.");
            continue;
        }
        SoundSource* s = g->AddComponent<SoundSource>();
        if (!s) {
            engine::Log::Error("Failed to add AudioSource component.");
            continue;
        }
        AudioSources.push_back(s);
    }
    // Comes after the pool is filled, since AudioPlay needs an idle source.
    if (MusicOnAwake) AudioPlay(AudioType::BACKGROUND, 1);
    for (SettingData& d : settingDatas) {
        d.UpdateKey(d.settingType != SettingType::VIBRATION);
        if (OnSettingValueLoaded.Count() > 0) OnSettingValueLoaded.Invoke(d.settingType, d.IsOn());
        // Writes the value just read back to the preferences, so the default becomes a stored
        // value on the first start. For music it also sets the volume of the track started above.
        UpdateSettingData(d.settingType, d.IsOn());
    }
}

void SettingManager::OnDestroy() {
    if (duplicate_ || Instance != this) return;
    Instance = nullptr;
    SetPlayBackend({});
}

AudioData* SettingManager::Find(AudioType type) {
    // The first entry of a type wins. The pointer leads into AudioDatas and is no longer valid
    // once that vector grows or is replaced.
    for (AudioData& d : AudioDatas)
        if (d.AudioType == type) return &d;
    return nullptr;
}

SettingData* SettingManager::FindSetting(SettingType type) {
    for (SettingData& d : settingDatas)
        if (d.settingType == type) return &d;
    return nullptr;
}

// Null when all sources are busy; AudioPlay then drops the new sound and does not cut off one that
// is playing.
SoundSource* SettingManager::FreeSource() const {
    for (SoundSource* s : AudioSources)
        if (s && !s->isPlaying()) return s;
    return nullptr;
}

void SettingManager::PlayOn(SoundSource& source, AudioData& data, float pitch) {
    // Reads through AudioClip without a check; AudioPlay has already returned if it is null.
    source.Play(*data.AudioClip, data.IsLoop, pitch, data.Volume);
}

SoundSource* SettingManager::AudioPlay(AudioType _audioType, float _pitch) {
    AudioData* data = Find(_audioType);
    if (!data) return nullptr;
    // Vibration goes with the sound whether or not sound itself is on.
    if (IsOn(SettingType::VIBRATION)) engine::services::Haptics::Play(data->HapticTypes);
    // Fetches a clip that was not there when the table was loaded, such as the music, and keeps it
    // in the entry for later requests.
    if (!data->AudioClip && !data->clipName.empty()) data->AudioClip = bank_->Find(data->clipName);
    if (!data->AudioClip) return nullptr;
    if (_audioType == AudioType::BACKGROUND) {
        // Music takes a source even when its switch is off and plays at volume 0.
        // UpdateSettingData can then make it heard by raising the volume, without starting it
        // again.
        SoundSource* s = FreeSource();
        if (!s) return nullptr;
        data->AudioSource = s;
        PlayOn(*s, *data, _pitch);
        s->SetVolume(IsOn(SettingType::MUSIC) ? data->Volume : 0.0f);
        return s;
    }
    // Checked after the vibration, so a player with sound off and vibration on still feels the
    // effect.
    if (!IsOn(SettingType::SOUND)) return nullptr;
    SoundSource* s = FreeSource();
    if (!s) return nullptr;
    data->AudioSource = s;
    PlayOn(*s, *data, _pitch);
    return s;
}

bool SettingManager::IsOn(SettingType settingType) {
    SettingData* d = FindSetting(settingType);
    // Reads the preference on each call, so the answer follows a value changed elsewhere.
    return d && d->IsOn();
}

SoundSource* SettingManager::musicSource() const {
    for (const AudioData& d : AudioDatas)
        if (d.AudioType == AudioType::BACKGROUND) return d.AudioSource;
    return nullptr;
}

void SettingManager::UpdateSettingData(SettingType settingType, bool isOn) {
    if (!Instance) return;
    SettingData* d = Instance->FindSetting(settingType);
    if (!d) return;
    // Stored first, then applied. Sound and vibration need no more than this, since AudioPlay asks
    // for them at each request.
    d->SetIsOn(isOn);
    if (settingType == SettingType::MUSIC) {
        if (AudioData* music = Instance->Find(AudioType::BACKGROUND))
            if (music->AudioSource) music->AudioSource->SetVolume(isOn ? music->Volume : 0.0f);
    }
}

void SettingManager::PauseAudio() {
    // Does nothing until the music has been given a source.
    if (SoundSource* s = musicSource()) s->Pause();
}

void SettingManager::ResumeAudio() {
    if (SoundSource* s = musicSource()) s->Resume();
}

void SettingManager::DeleteAll() {
    engine::SaveFile::DeleteAll();
    // With the keys gone, each switch reads its default again the next time IsOn is asked.
    engine::Preferences::DeleteAll();
    engine::Preferences::Save();
}

} // namespace Kelvane::Common
