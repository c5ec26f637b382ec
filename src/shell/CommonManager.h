#pragma once
// The system scene's start-up trigger: covers the screen with the loading screen as soon as it is
// created and, a moment later, loads the first content scene behind it.
#include "platform/core/Component.h"
#include "shell/SceneData.h"

namespace Kelvane::Common {

class CommonManager : public engine::Component {
public:
    static constexpr float kFirstLoadDelay = 0.2f;
    SceneType firstScene = SceneType::LOBBY;

protected:
    void Awake() override;
};

} // namespace Kelvane::Common
