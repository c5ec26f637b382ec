#include "shell/SettingManager.h"

#include <utility>

namespace Kelvane::Common {

namespace {
SettingManager::PlayBackend& Backend() {
    static SettingManager::PlayBackend backend;
    return backend;
}
} // namespace

void SettingManager::Play(AudioType _audioType, float _pitch) {
    // A copy, so that a backend that replaces itself while playing stays alive for this call.
    if (PlayBackend backend = Backend()) backend(_audioType, _pitch);
}

void SettingManager::SetPlayBackend(PlayBackend backend) {
    Backend() = std::move(backend);
}

bool SettingManager::HasPlayBackend() {
    return bool(Backend());
}

} // namespace Kelvane::Common
