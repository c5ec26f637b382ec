/*
 * Turns scene kinds into log names and into engine scene names, the latter through a small table
 * that is searched from the front.
 */
#include "shell/SceneData.h"

namespace Kelvane::Common {

std::string ToString(SceneType sceneType) {
    switch (sceneType) {
    case SceneType::NONE:
        return "NONE";
    case SceneType::SYSTEM:
        return "SYSTEM";
    case SceneType::LOBBY:
        return "LOBBY";
    case SceneType::GAMEPLAY:
        return "GAMEPLAY";
    case SceneType::FOUR_BOARD:
        return "FOUR_BOARD";
    case SceneType::FIVE_BOARD:
        return "FIVE_BOARD";
    case SceneType::SIX_BOARD:
        return "SIX_BOARD";
    case SceneType::MINI_BOARD:
        return "MINI_BOARD";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "NONE";
}

std::string SceneData::GetSceneName(SceneType sceneType) const {
    for (const SceneInfo& info : sceneInfoList)
        if (info.sceneType == sceneType) return info.sceneName;
    return {};
}

// NONE and GAMEPLAY have no row, so GetSceneName returns an empty string for them and
// SceneController::Run stays in the current scene.
SceneData SceneData::Default() {
    SceneData data;
    data.sceneInfoList = {
        {SceneType::SYSTEM, "SystemScene"},   {SceneType::LOBBY, "Lobby"},
        {SceneType::FOUR_BOARD, "FourBoard"}, {SceneType::FIVE_BOARD, "FiveBoard"},
        {SceneType::SIX_BOARD, "SixBoard"},   {SceneType::MINI_BOARD, "MiniBoard"},
    };
    return data;
}

} // namespace Kelvane::Common
