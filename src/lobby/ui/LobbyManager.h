#pragma once
// The lobby scene's controller: wires the play buttons to the match set-up, the profile header and
// the coin balance, the lobby's other buttons to their screens (LobbyHooks), and starts the match
// (or resumes a saved one) behind the loading screen.
#include "economy/CurrencyType.h"
#include "match/MatchTypes.h"
#include "match/SelectionData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane {
class CurrencyUI;
}

namespace Kelvane::Lobby {

class GamePlayButton;
class MainMenu;
class SelectionMenu;
class BottomSection;

class LobbyManager : public engine::Service<LobbyManager> {
public:
    engine::Ref<engine::ui::Button> freeCoinButton, inventoryButton, settingButton, rateUsButton,
        gameHubButton;
    engine::Ref<engine::ui::Button> dailyBonusButton, spinWheelButton, profileButton;
    engine::Ref<MainMenu> mainMenu;
    engine::Ref<SelectionMenu> selectionMenu;
    engine::Ref<BottomSection> bottomSection;
    std::vector<engine::Ref<GamePlayButton>> gamePlayButtons;
    // The profile header.
    engine::Ref<engine::ui::Text> playerNameText;
    engine::Ref<engine::ui::Image> playerPhoto, photoFrame;
    engine::Ref<CurrencyUI> coinUI;
    // Badges on the play buttons of the kinds with a saved match.
    std::vector<std::pair<PlayerType, engine::Ref<engine::GameObject>>> resumeBadges;

    // The coin fly from an object to the balance's icon; unset, the coins just count up.
    static inline std::function<void(engine::GameObject& from, engine::GameObject& to,
                                     std::function<void()> done)>
        CoinMove;
    // A kind whose saved match the next lobby to start resumes at once, as its resume button would
    // (the start option for quick play and tests); used once, then NONE again.
    static inline PlayerType resumeOnStart = PlayerType::NONE;
    // A kind whose set-up popup the next lobby to start opens at once, as its play button would
    // (development: pictures of the popup at any window size); used once.
    static inline PlayerType setUpOnStart = PlayerType::NONE;

    void MainMenuShow(bool active);
    void OnGamePlay(PlayerType playerType);
    void OnGameStart(std::shared_ptr<SelectionData> data);
    void GameStart(std::shared_ptr<SelectionData> data);
    void AddCurrency(CurrencyType currencyType, int amount, engine::GameObject* target);
    void OnCurrencyClicked(CurrencyType currencyType);
    void OnProfileUpdate();
    void OnProfileButtonClicked();
    void OnRateSubmit(int rate);
    // Shows the resume badges of the kinds that have a saved match.
    void RefreshSavedMatches();
    // Resumes the saved match of a kind, if there is one; false (and a log line) when there is not.
    bool ResumeSavedMatch(PlayerType playerType);

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace Kelvane::Lobby
