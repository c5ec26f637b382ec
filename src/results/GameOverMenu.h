#pragma once
// The game-over screen: the result title, the final ranking (one row per seat, or one block per
// team), and in online matches the local player's prize, added to the balance and flown from the
// player's row into the coin display of a header at the top. Two buttons leave for the lobby or
// play the same match again.
//
// The board scene makes one (Create) and the match shows it when the match has ended:
//
//   GameOverMenu::Create();                                   // hidden until shown, with its coin fly
//   GameOverMenu::Instance->Show(winnerPlayerDatas, [](bool again) { OnPlayAgain(again); },
//                                isPlayerWinner, selectionData);
//
// The buttons do nothing for the first 2.5 s of the show, while the ranking comes in.
//
// Given the match's dice record (the Show overload or SetDiceRecord before Show), a third button,
// "DICE", swaps the ranking for one histogram row per seat, and back ("RANKING").
#include "match/DiceRecord.h"
#include "match/PlayerData.h"
#include "match/SelectionData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Kelvane {
class CoinSpawnSystem;
class CurrencyUI;
} // namespace Kelvane

namespace Kelvane::GamePlay {

class GameOverDiceChart;
class GameOverProfile;
class GameOverTeamProfile;

class GameOverMenu : public engine::Service<GameOverMenu> {
public:
    // Start and end of the coin fly, in canvas units (y up, origin at the canvas centre), and what
    // to run when the last coin has arrived.
    using CoinFly = std::function<void(engine::Vec3 startPoint, engine::Vec3 targetPoint,
                                       std::function<void()> onComplete)>;

    // Timings of the show sequence and of the prize, in seconds.
    static constexpr float kReactivateDelay = 0.1f, kFadeDelay = 0.1f, kFadeSeconds = 0.3f;
    static constexpr float kButtonsDelay = 2.5f;
    static constexpr float kHeaderDelay = 1.0f, kHeaderFadeSeconds = 0.3f, kHeaderPrizeAlpha = 0.8f;
    static constexpr float kCoinFlyDelay = 0.5f, kCountUpSeconds = 0.3f;
    static constexpr int kMaxRows = 6, kMaxTeams = 3;

    // The profile header: avatar, frame, name and the coin balance of the local player.
    struct PlayerInfoHeader {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::ui::Image> avatar, frame;
        engine::Ref<engine::ui::Text> name;
        engine::Ref<CurrencyUI> coins;
    };

    PlayerInfoHeader playerInfo;
    engine::Ref<engine::ui::CanvasGroup> playerInfoCanvasGroup;
    // The coin fly from the prize row to the header; without one the balance just counts up.
    engine::Ref<CoinSpawnSystem> coinSpawnSystem;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::ui::Text> winAndLoseText;
    bool m_IsWin = false;
    int playerCount = 0;
    engine::Ref<engine::ui::CanvasGroup> m_CanvasGroup;
    // The result pane, which plays the show and hide animations (SetTrigger).
    engine::Ref<engine::GameObject> m_Animator;
    engine::Ref<engine::ui::Button> m_LobbyButton, m_PlayAgainButton;
    std::vector<engine::Ref<GameOverProfile>> m_GameOverProfiles;
    std::vector<engine::Ref<GameOverTeamProfile>> m_GameOverTeamProfiles;
    engine::Ref<engine::ui::RectTransform> WinLosePane;
    engine::Ref<engine::GameObject> PlayerList, teamPlayerList;
    std::function<void(bool)> onButtonClick;
    bool isShow = false;
    bool isButtonSetActive = false;
    engine::Ref<GameOverProfile> gameOverProfile; // the local player's row when it carries a prize
    int winAmount = 0;
    // The dice view: one histogram row per seat, and the button that swaps it with the ranking.
    std::vector<engine::Ref<GameOverDiceChart>> m_DiceCharts;
    engine::Ref<engine::GameObject> diceList;
    engine::Ref<engine::ui::Button> m_DiceButton;
    bool isDiceShown = false;
    std::string lastTrigger; // the animation asked for last ("ShowWin", "HideLose" ...)

    // Fills and shows the screen. playerDatas is the final ranking (seats in finishing order, or
    // team by team), onAction gets false for the lobby and true for play again, isWinPlane whether
    // the local side won. Without a configuration only the empty screen is shown.
    void Show(const std::vector<PlayerData>& playerDatas, std::function<void(bool)> onAction, bool isWinPlane,
              std::shared_ptr<SelectionData> selectionData);
    // The same, with every roll of the match for the dice view.
    void Show(const std::vector<PlayerData>& playerDatas, std::function<void(bool)> onAction, bool isWinPlane,
              std::shared_ptr<SelectionData> selectionData, const DiceRecord& diceRecord);
    // The record the next Show offers in its dice view; hiding the screen forgets it.
    void SetDiceRecord(const DiceRecord& diceRecord) { diceRecord_ = diceRecord; }
    void ClearDiceRecord() { diceRecord_.reset(); }
    bool HasDiceRecord() const { return diceRecord_.has_value(); }
    // Shows the dice view (true) or the ranking (false); without a record, only the ranking.
    void ShowDice(bool show);
    // Stops touches and plays the hide animation.
    void Hide(std::function<void()> action = {});
    void SetActive(bool isActive);
    void ButtonSetActive(bool active) { isButtonSetActive = active; }
    // The vertical pivot of the result pane for a number of entries.
    static float GetPanePivotY(int count);
    // Pays and shows the local player's prize (see the class comment); false / none / 0: no prize.
    void ShowPlayerInfo(bool active, engine::ui::Image* coinHolder, int coinAmount);
    // Plays one of the pane's animations: "ShowWin", "ShowLose", "HideWin", "HideLose".
    void SetTrigger(const std::string& trigger);

    // The title for a ranking.
    static std::string TitleOf(const std::vector<PlayerData>& playerDatas, bool isWinPlane,
                               const SelectionData& selectionData);

    // The screen on a canvas of its own (drawn above the board), hidden.
    static GameOverMenu* Create(engine::GameObject* parent = nullptr, int sortingOrder = 40);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FillRanking(const std::vector<PlayerData>& playerDatas, const SelectionData& selectionData);
    void FillTeamRanking(const std::vector<PlayerData>& playerDatas, const SelectionData& selectionData);
    void FillDice(const std::vector<PlayerData>& playerDatas);
    void LayoutPane(int count, bool isTeam);
    void LayoutButtons(bool withDice);
    void ShowSequence();
    void OnButton(bool again);
    // Start state and button listeners, from the parts set above.
    void Wire();

    std::optional<DiceRecord> diceRecord_;
    bool isTeamShown_ = false; // the ranking on show is the team one
    bool prizePaid_ = false;   // the prize of this match has been added to the balance
    engine::Ref<engine::GameObject> rays_, emblemWin_, emblemLose_, ribbon_, buttons_;
};

} // namespace Kelvane::GamePlay
