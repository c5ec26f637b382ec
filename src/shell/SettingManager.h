#pragma once
// The sound manager: plays every sound of the game through a fixed pool of sources, vibrates with a
// sound when vibration is on, and keeps the three device switches (sound, music, vibration) in the
// preferences.
//
// Play is the static front, callable from anywhere at any time: until a manager exists (and after it
// is gone) a request is dropped without a word, so rules and tests run without sound. The manager
// plugs itself in with SetPlayBackend when it is created and takes itself out when destroyed; a test
// may plug in a recorder of its own the same way.
#include "platform/audio/SoundBank.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "shell/AudioData.h"
#include "shell/AudioType.h"
#include "shell/SettingData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvane::Common {

class SoundSource;

class SettingManager final : public engine::Component {
public:
    using PlayBackend = std::function<void(AudioType audioType, float pitch)>;
    static constexpr int kPoolSize = 20;

    static SettingManager* Instance;
    static engine::Event<SettingType, bool> OnSettingValueLoaded;

    bool MusicOnAwake = true;
    std::vector<SettingData> settingDatas;
    std::vector<SoundSource*> AudioSources;
    std::vector<AudioData> AudioDatas;

    // Plays a sound through the manager when there is one; otherwise nothing (asked at every roll
    // and step, so with nobody to play it, as in a simulated match, it is a test and no call).
    static void Play(AudioType _audioType, float _pitch = 1.0f) {
        if (hasBackend_) PlayThrough(_audioType, _pitch);
    }
    static void SetPlayBackend(PlayBackend backend);
    static bool HasPlayBackend() { return hasBackend_; }

    // Finds the sound, vibrates when vibration is on, plays it unless its switch is off; the source
    // used, or null.
    SoundSource* AudioPlay(AudioType _audioType, float _pitch = 1.0f);
    // The setting's stored value; false for a type the manager does not keep.
    bool IsOn(SettingType settingType);
    // Stores the value; switching music follows at once on the music's source.
    static void UpdateSettingData(SettingType settingType, bool isOn);
    void PauseAudio();
    void ResumeAudio();
    // Erases every preference and every save-file entry.
    static void DeleteAll();

    // The three switches with their keys and defaults (sound and music on, vibration off).
    static std::vector<SettingData> DefaultSettingDatas();
    // Sounds from a content table: [{"audioType": "BUTTON_CLICK", "clip": "click", "volume": 0.8,
    // "loop": false, "haptic": "light"}, ...], with clips from the bank. Bad rows are logged and
    // skipped.
    static std::vector<AudioData> LoadAudioDatas(const std::string& contentFile,
                                                 const engine::audio::SoundBank& bank);

    // The bank the clips come from; built when the manager is created unless the caller built it.
    engine::audio::SoundBank& soundBank() { return *bank_; }
    SoundSource* musicSource() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void PlayThrough(AudioType audioType, float pitch);
    static inline bool hasBackend_ = false; // a backend is plugged in

    AudioData* Find(AudioType type);
    SettingData* FindSetting(SettingType type);
    SoundSource* FreeSource() const;
    static void PlayOn(SoundSource& source, AudioData& data, float pitch);

    std::unique_ptr<engine::audio::SoundBank> bank_ = std::make_unique<engine::audio::SoundBank>();
    bool duplicate_ = false;
};

} // namespace Kelvane::Common
