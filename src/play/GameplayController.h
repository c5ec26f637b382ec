#pragma once
// The match scene's top bar: the lobby button, the settings button and the two captions (kind of
// match and mode), and the way to the scene's board manager.
#include "match/SelectionData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>
#include <string>

namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
} // namespace engine::ui

namespace Kelvane::GamePlay {

class IBoardManager;

class GameplayController : public engine::Service<GameplayController> {
public:
    static constexpr float kFadeSeconds = 0.3f;

    IBoardManager* boardManager = nullptr;
    engine::ui::Button* LobbyButton = nullptr;
    engine::ui::Button* gameplaySettingButton = nullptr;
    engine::ui::Button* gameplayPlayerModifyButton = nullptr;
    engine::ui::Text* playerTypeText = nullptr;
    engine::ui::Text* gameModeText = nullptr;
    engine::ui::CanvasGroup* topMenu = nullptr;
    engine::Event<> OnLobbyMenu;

    // The settings menu in its match form (the shell's settings popup plugs in here).
    static inline std::function<void(bool inMatch)> ShowSettingMenu;

    IBoardManager* GetBoardManager();
    void SetGameplayInfo(const SelectionData& selectionData);
    void HideTopMenu();

    static std::string PlayerTypeCaption(PlayerType playerType, bool isTeam);
    static std::string GameModeCaption(GameMode gameMode);

protected:
    void Start() override;
};

} // namespace Kelvane::GamePlay
