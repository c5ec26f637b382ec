#pragma once
// The game's scenes by kind, and the table that names the engine scene of each kind.
#include <cstdint>
#include <string>
#include <vector>

namespace Kelvane::Common {

enum class SceneType : int32_t {
    NONE = 0,
    SYSTEM = 1,
    LOBBY = 2,
    GAMEPLAY = 3,
    FOUR_BOARD = 4,
    FIVE_BOARD = 5,
    SIX_BOARD = 6,
    MINI_BOARD = 7,
};

std::string ToString(SceneType sceneType);

struct SceneInfo {
    SceneType sceneType = SceneType::NONE;
    std::string sceneName; // the engine's scene name
};

class SceneData {
public:
    std::vector<SceneInfo> sceneInfoList;

    // The name of the first entry of that kind; empty when the table has none.
    std::string GetSceneName(SceneType sceneType) const;

    // The table the game ships with: one scene per kind the flow loads.
    static SceneData Default();
};

} // namespace Kelvane::Common
