#pragma once
// The match set-up popup: seat count, the local colour (against the computer and online), the
// mode, team play, the names of pass-and-play seats and the online entry fee. It builds a fresh
// configuration at each opening and hands it to the callback given by the lobby when Play (or
// Resume) is pressed; it starts nothing itself.
#include "lobby/EntityFeeData.h"
#include "lobby/ui/SelectionItemUI.h"
#include "match/SelectionData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
class Toggle;
} // namespace engine::ui

namespace Kelvane::Lobby {

class SelectionEntryFee;
class TeamNameHolder;

class SelectionMenu : public engine::Service<SelectionMenu> {
public:
    using PlayAction = std::function<void(std::shared_ptr<SelectionData>)>;
    static constexpr float kFadeDuration = 0.3f;

    std::shared_ptr<SelectionData> selectionData;
    engine::Ref<SelectionEntryFee> entryFee;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> popupPanel;
    engine::Ref<engine::ui::Button> PlayButton, lastPlayButton, CloseButton, settingButton;
    engine::Sprite yellowSprite, graySprite;
    engine::Ref<engine::GameObject> colorSelection, nameSelection;
    engine::Ref<engine::ui::Toggle> teamToggle;
    engine::Ref<engine::ui::CanvasGroup> teamToggleInfo;
    engine::Ref<TeamNameHolder> teamNameHolder;
    // Honest dice, and how the computer plays (its tiles carry the level in ItemInfo.Index).
    engine::Ref<engine::ui::Toggle> fairDiceToggle;
    engine::Ref<engine::GameObject> computerLevelSelection;
    std::vector<engine::Ref<SelectionItemUI>> computerLevelButtons;
    engine::Ref<engine::ui::Text> titleText;
    std::vector<engine::Ref<SelectionItemUI>> playerCountButtons, colorButtons, gameModeButtons,
        playerNameInputFields;
    PlayAction onPlayButtonClickedAction;
    engine::Event<bool> OnMenuShowEvent;
    std::optional<EntityFeeData> entityFeeData;
    PlayerType playerType = PlayerType::NONE;

    void Show(PlayerType type, const std::optional<EntityFeeData>& feeData, PlayAction onPlay);
    void Show(PlayerType type, PlayAction onPlay, bool lastGame);
    void ShowNow() { Show(playerType, PlayAction{}, false); }
    void Hide();
    bool IsOpen() const { return open_; }

    void SetPlayerCount(int count);
    void SetColor(PawnColor pawnColor);
    void SetGameMode(GameMode gameMode);
    void OnTeamUpMode(bool isOn);
    void SetFairDice(bool fair);
    void SetComputerLevel(GamePlay::ComputerLevel level);
    void OnGamePlay(bool lastGame);
    void OnValueChanged(const SelectionItemInfo& itemInfo);
    void OnPlayerNameChanged(const SelectionItemInfo& itemInfo);
    void OnEntryFeeAmountChanged(int entryFeeAmount, const std::vector<int>& winAmounts);

private:
    void Init();
    void NameSetup(int count);
    void Highlight(std::vector<engine::Ref<SelectionItemUI>>& items,
                   const std::function<bool(const SelectionItemInfo&)>& match, bool arrow);
    void SetPlayable(bool playable);
    void UpdateNamePanels();
    void FoldNameRows();

    bool wired_ = false;
    bool open_ = false;
};

} // namespace Kelvane::Lobby
