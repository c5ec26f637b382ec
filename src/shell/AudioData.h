#pragma once
// One sound of the game as the sound manager knows it.
#include "platform/services/Haptics.h"
#include "shell/AudioType.h"

#include <string>

namespace engine::audio {
class AudioClip;
}

namespace Kelvane::Common {

class SoundSource;

struct AudioData {
    bool IsLoop = false; // the source loops while this sound plays
    float Volume = 1;
    const engine::audio::AudioClip* AudioClip = nullptr;
    Common::AudioType AudioType = Common::AudioType::NONE;
    engine::services::HapticPattern HapticTypes = engine::services::HapticPattern::None;
    SoundSource* AudioSource = nullptr; // where this sound was last played
    std::string clipName; // the bank's name for the clip, resolved on first play when AudioClip is unset
};

} // namespace Kelvane::Common
