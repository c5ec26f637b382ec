#pragma once
// The static front of the sound manager: callable from anywhere, at any time.
//
// Until the sound manager of the system scene exists (and after it is gone) a request is dropped
// without a word: rules and tests run without sound. The sound manager plugs itself in with
// SetPlayBackend when it is created and takes itself out with SetPlayBackend({}) when destroyed.
#include "shell/AudioType.h"

#include <functional>

namespace Kelvane::Common {

class SettingManager {
public:
    using PlayBackend = std::function<void(AudioType audioType, float pitch)>;

    // Plays a sound through the sound manager when there is one; otherwise nothing.
    static void Play(AudioType _audioType, float _pitch = 1.0f);

    static void SetPlayBackend(PlayBackend backend);
    static bool HasPlayBackend();
};

} // namespace Kelvane::Common
