#pragma once
// Runs one match of a board scene: takes the configuration, sets the board up, creates the seats
// and their pawns, runs the turn loop (whose turn, which number, what a turn's end leads to),
// keeps the play clock and the BATTLE clock, shows the opponent search of ONLINE matches, ranks
// the seats as they finish, ends the match and leaves it for the lobby or a replay.
//
// Set-up: Start -> Setup -> BoardSetup -> 0.1 s -> GameStart -> GameSetup -> 0.1 s -> first turn.
// A turn: PlayerTurn (number drawn) -> the seat panel rolls to it -> DiceRollingCompleted -> the
// seat's turn -> OnPlayerTurnEnd -> nextTurnDeltaTime -> PlayerTurn.
// The end: PlayerWinner / the BATTLE clock -> GameOver (ranking) -> 0.5 s -> GameEnd.
//
// Services of other rooms that are not always there (the selection hand-over, the saved match,
// adverts, the loading screen, the game-over screen, the scene flow, the get-a-six button, the
// board timer) are reached through the static seams below; an empty seam does nothing.
#include "match/DiceRecord.h"
#include "match/EmojiType.h"
#include "match/GameplayInfo.h"
#include "match/MatchTypes.h"
#include "match/PlayerData.h"
#include "match/PlayerGroupData.h"
#include "match/SelectionData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "shell/GameplaySettingData.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Kelvane::GamePlay {

class FeelText;
class GameplayController;
class IBoardManager;
class Pawn;
class Player;

class GameplayManager : public engine::Service<GameplayManager> {
public:
    using GameplaySettingData = Common::GameplaySettingData;
    // The settings as stored ("gameplay_settingData_..."), when no settings helper is running.
    static GameplaySettingData LoadGameplaySettings();

    // What the game-over screen is handed.
    struct GameOverData {
        std::vector<PlayerData> winnerPlayerDatas;
        std::function<void(bool)> onPlayAgain;
        bool isPlayerWinner = false;
        std::shared_ptr<SelectionData> selectionData;
        DiceRecord diceRecord; // every roll of the match, by seat colour
    };

    struct Seams {
        // The configuration chosen in the selection menu (the selection hand-over).
        std::function<std::shared_ptr<SelectionData>()> selectionData;
        // The saved match: restore a pending one into the manager, save after a turn, delete.
        std::function<void(GameplayManager&)> restoreSavedMatch;
        std::function<void(GameplayManager&)> saveMatch;
        std::function<void(PlayerType)> deleteSavedMatch;
        // An interstitial advert (placement, level); onDone(shown) runs in every case.
        std::function<void(const std::string&, int, std::function<void(bool)>)> showInterstitialAd;
        std::function<void()> resumeAudio;
        std::function<void()> resetDiceSixCount;
        std::function<void(bool)> loadingScreen; // show / hide
        // The game-over screen: show it, hide it.
        std::function<void(const GameOverData&)> showGameOver;
        std::function<void()> hideGameOver;
        // Scene flow: reload this board scene for a replay, open the lobby.
        std::function<void()> reloadMatchScene;
        std::function<void()> openLobby;
        // In-match widgets: the get-a-six button (shown?, arm with a callback, disable) and the
        // BATTLE board timer (visible?, seconds left).
        std::function<void(bool)> diceSixButtonShow;
        std::function<void(std::function<void()>)> diceSixButtonArm;
        std::function<void()> diceSixButtonDisable;
        std::function<void(bool)> boardTimerShow;
        std::function<void(int)> boardTimerSet;
        // The emoji panel of the local seat.
        std::function<void(Player&)> attachEmojiPanel;
    };
    static Seams seams;

    static constexpr float kStartDelay = 0.1f;
    static constexpr float kFirstTurnDelay = 0.1f;
    static constexpr float kGameEndDelay = 0.5f;
    static constexpr float kOnlineTurnSeconds = 15.0f;
    static constexpr float kSearchMin = 1.0f, kSearchMax = 4.5f;

    GameplayController* gameplayController = nullptr;
    std::shared_ptr<SelectionData> selectionData;
    static inline std::shared_ptr<SelectionData> statiSelectionData;
    static inline bool isAgainPlay = false;
    int battleMarchTime = 0;
    float playTime = 0;
    int turnRound = 0;
    PawnColor winColor = PawnColor::NONE;
    engine::Transform* m_PlayerHolder = nullptr;
    IBoardManager* boardManager = nullptr;
    int currentPlayerIndex = 0;
    Player* currentPlayer = nullptr;
    std::vector<Player*> allPlayers;
    std::vector<Player*> activePlayers;
    std::vector<Player*> playerWinners;
    std::vector<PlayerGroup> groupWinners;
    std::vector<PlayerGroup> playerGroups;
    std::vector<PlayerData> winnerPlayerDatas;
    std::vector<PlayerGroupData> winPlayerGroupDatas;
    float nextTurnDeltaTime = 0.3f;
    bool isGameOver = true;
    // Set by the headless match runner: every seat stays with the computer, an online match's own
    // seat too (it would otherwise be handed back to its player after every roll that did not time out).
    bool everySeatComputer = false;
    bool isPlayerWinner = false;
    GameplaySettingData gameplaySettingData;
    FeelText* feelText = nullptr;
    engine::Event<float> OnPawnMoveSpeedEvent;
    engine::Event<bool> OnPawnHintEvent;
    engine::Event<> OnGameStartEvent, OnGameEndEvent, OnPlayerTurnCompleted;
    std::vector<Pawn*> allPawns;

    // Counters kept between matches (engine preferences).
    static int totalGameOverCount();
    static int playerLossCount();
    static int playerWinCount();
    static constexpr const char* kTotalGameOverCount = "totalGameOverCount";
    static constexpr const char* kPlayerLossCount = "playerLossCount";
    static constexpr const char* kPlayerWinCount = "playerWinCount";

    Kelvane::PlayerPosition PlayerPosition() const;
    int diceRollingDuration() const;
    // True once GameEnd has run (reported, game-over screen asked for).
    bool GameEnded() const { return gameEnded_; }
    // Rolls started (every seat) and turns played, for tools.
    int RollCount() const { return rolls_; }
    // Faces rolled (element k: face k + 1) and hand-overs to the next seat in this match.
    std::array<int, 6> diceCounts{};
    DiceRecord diceRecord;
    int turnCount = 0;

    void Setup();
    void BoardSetup();
    void GameStart();
    void GameSetup();
    void PlayerTurn();
    void DiceRolling(int diceNumber, bool inputActive);
    void DiceRollingCompleted(int diceNumber, bool isTimeEnd);
    void OnPlayerTurnEnd(bool isReturn);
    void NextPlayer();
    void PlayerWinner(Player* player);
    void RandomPlayerWinner();
    void GameOver();
    GameplayInfo GetGameplayInfo(bool gameOver) const;
    void GameEnd();
    void OnPlayAgain(bool _isAgain);
    void OnLobbyMenu();
    void UpdateGameplaySetting();
    void OnGameplaySettingValueChanged(const GameplaySettingData& data);
    void OnShakeToRoll();
    void OnPlayerPawnKillEvent(PawnColor pawnColor, int killCount);
    void OnPlayerPawnWinner(PawnColor pawnColor);
    void OnCompletePercentUpdate(PawnColor pawnColor, float completePercent);
    void PlayerBoardInfoUpdate(Player* player, bool positionUpdated);
    void OnProfileViewEvent(Kelvane::PlayerPosition playerPosition);
    void PlayerSearching(std::function<void()> onComplete);
    void PlayerSearchingComplete();
    Player* GetPlayer(int index) const;
    // A seat's emoji request (a capture, a pawn home, a pawn sent back): an opponent's panel shows it.
    void ShowSeatEmoji(PawnColor pawnColor, const std::vector<EmojiSystem::EmojiType>& emojiTypes);
    static Kelvane::PlayerPosition GetPlayerPositionToPawnColor(PawnColor pawnColor);
    static PawnColor GetPawnColorToPlayerPosition(Kelvane::PlayerPosition playerPosition);

    // Seat names of a match kind (before team suffixes): ONLINE from the roster, PVP the typed name
    // for the colour (else the colour's name), COMPUTER "YOU" for seat 0, else the colour's name.
    static std::string SeatName(const SelectionData& selectionData, int seat, PawnColor color,
                                const std::string& rosterName);
    // Whether a seat has finished by the mode's rule.
    bool SeatFinished(const Player& player) const;
    // Teams are played with four or six seats only.
    bool TeamMatch() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine PlayClock();
    // Counts into playTime the seconds a sleeping clock has passed (nothing when it ticks).
    void SyncPlayTime();
    // A computer's next roll may start at the turn's end, landing the pause later (nothing drawn).
    bool FoldsTurnPause() const;
    // A computer's roll that moves a pawn may be reported as it starts, its landing's time added to
    // the pause before the move (nothing drawn, not BATTLE or ONLINE): one due call a turn.
    bool FoldsRollReport(int diceNumber, bool inputActive) const;
    // DiceRollingCompleted for a roll whose dice lands `lead` seconds from now.
    void RollReported(int diceNumber, bool isTimeEnd, float lead);
    void CountGameOver();

    engine::RoutineHandle clock_;
    // The clock when nothing is drawn: asleep since that time, seconds already counted.
    static constexpr double kAsleepClockSeconds = 60;
    bool clockAsleep_ = false;
    double clockAsleepSince_ = 0;
    int clockAsleepTicks_ = 0;
    float turnLead_ = 0; // the pause before a roll that started early
    engine::SubscriptionBag subscriptions_;
    bool gameEnded_ = false;
    int rolls_ = 0;
};

} // namespace Kelvane::GamePlay
