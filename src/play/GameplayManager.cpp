/*
 * Runs one match from scene start to result screen: it takes a configuration, has the board
 * prepare itself, seats a Player with pawns for the board's entries, and then cycles turns. A turn
 * goes from PlayerTurn through DiceRolling to the seat panel, back into RollReported, on to the
 * Player's own turn, and ends in OnPlayerTurnEnd, which starts or schedules the next one.
 * activePlayers is the turn order and shrinks as seats finish, while allPlayers keeps the whole
 * table for ranking and lookups. PlayerWinner takes a seat out, GameOver ranks everyone and
 * GameEnd shows the result. The hooks in seams are optional and are tested before they are called.
 */
#include "play/GameplayManager.h"

#include "board/BoardGeometry.h"
#include "economy/AssetsManager.h"
#include "economy/CurrencyType.h"
#include "lobby/PlayerDataManager.h"
#include "lobby/PlayerInfo.h"
#include "match/DiceRecord.h"
#include "match/GameUtility.h"
#include "match/GameplayHelper.h"
#include "match/Pawn.h"
#include "match/Player.h"
#include "match/PointData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tween.h"
#include "play/BattleInfo.h"
#include "play/BoardInfo.h"
#include "play/FeelText.h"
#include "play/GameplayController.h"
#include "play/IBoardManager.h"
#include "play/PawnHouse.h"
#include "play/PlayerUI.h"
#include "shell/AnalyticsManager.h"
#include "shell/ConfirmationMenu.h"
#include "shell/GameplaySettingHelper.h"
#include "shell/SettingManager.h"
#include "shell/ShakeDetector.h"
#include <fmt/format.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Kelvane::GamePlay {

using Analytics::AnalyticsManager;
using Common::AudioType;
using Common::SettingManager;
using engine::Preferences;

GameplayManager::Seams GameplayManager::seams;

namespace {

// The match whose seats' emoji requests reach the panels.
const GameplayManager* gSeatEmojiOwner = nullptr;

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The level events of analytics: status and level as text, plus one data field.
void LevelEvent(const std::string& status, int level, const std::string& data) {
    // The status becomes part of the event name, so "START" is logged as "level_start" and
    // "COMPLETE" as "level_complete".
    AnalyticsManager::LogEvent(
        "level_" + Lower(status),
        AnalyticsManager::Parameters{{"level", fmt::format("{}", level)}, {"data", data}});
}

// Shared by match_start and match_end, so both events carry the same keys and can be matched up.
AnalyticsManager::Parameters MatchParameters(const SelectionData& s) {
    return {{"player_count", fmt::format("{}", s.playerCount)},
            {"pawn_color", Lower(ToString(s.pawnColor))},
            {"game_mode", Lower(ToString(s.gameMode))},
            {"player_type", Lower(ToString(s.playerType))},
            {"is_team", s.isTeam ? "true" : "false"}};
}

// GameSetup appends this to the seat's name. A group outside the three teams gives an empty string
// and leaves the name as it was.
const char* TeamSuffix(PlayerGroup group) {
    switch (group) {
    case PlayerGroup::TEAM_A:
        return " (A)";
    case PlayerGroup::TEAM_B:
        return " (B)";
    case PlayerGroup::TEAM_C:
        return " (C)";
    default:
        return "";
    }
}

} // namespace

// Reads the stored settings when no GameplaySettingHelper exists. On a first run the defaults
// apply: shake and instant roll off, hints on, speed 1.
GameplayManager::GameplaySettingData GameplayManager::LoadGameplaySettings() {
    GameplaySettingData d;
    d.shakeToRoll = Preferences::GetInt("gameplay_settingData_shakeToRoll", 0) != 0;
    d.instantRoll = Preferences::GetInt("gameplay_settingData_instantRoll", 0) != 0;
    d.hintActive = Preferences::GetInt("gameplay_settingData_hintActive", 1) != 0;
    d.moveSpeed = Preferences::GetFloat("gameplay_settingData_moveSpeed", 1.0f);
    // Accepts speeds above 0.05 and up to 10; 0 or 12 falls back to 1. The comparison is negated
    // so that a NaN, which fails every ordered comparison, is replaced as well.
    if (!(d.moveSpeed > 0.05f) || d.moveSpeed > 10.0f) d.moveSpeed = 1.0f;
    return d;
}

// The three counters live in Preferences and are read afresh on each call, so they carry on across
// matches and scene reloads.
int GameplayManager::totalGameOverCount() {
    return Preferences::GetInt(kTotalGameOverCount, 0);
}
int GameplayManager::playerLossCount() {
    return Preferences::GetInt(kPlayerLossCount, 0);
}
// A run of wins rather than a total: CountGameOver puts it back to 0 when a computer or online
// match is lost.
int GameplayManager::playerWinCount() {
    return Preferences::GetInt(kPlayerWinCount, 0);
}

// The place at the table of seat 0, the local player. It is NONE until GameSetup has copied the
// seats into allPlayers.
Kelvane::PlayerPosition GameplayManager::PlayerPosition() const {
    for (Player* p : allPlayers)
        if (p && p->PlayerIndex == 0) return p->PlayerPosition();
    return Kelvane::PlayerPosition::NONE;
}

// Each call draws anew. The integer range leaves out its upper bound, as the indexing in
// PlayerWinner also relies on, so the result is 1, 2 or 3, or 0 with instant roll.
int GameplayManager::diceRollingDuration() const {
    return gameplaySettingData.instantRoll ? 0 : engine::Random::Range(1, 4);
}

// There is no match to leave yet. The flag keeps the back button from asking about quitting until
// GameSetup clears it.
void GameplayManager::Awake() {
    isGameOver = true;
}

void GameplayManager::Start() {
    Setup();
}

void GameplayManager::OnDestroy() {
    subscriptions_.Clear();
    // The seats' emoji requests stop with the match that took them (a newer match keeps its own).
    if (gSeatEmojiOwner == this) {
        Player::ShowSeatEmoji = nullptr;
        gSeatEmojiOwner = nullptr;
    }
}

// The colour picks the seat, and the search stops at the first match. Seats that have finished are
// no longer in activePlayers, so they show nothing.
void GameplayManager::ShowSeatEmoji(PawnColor pawnColor,
                                    const std::vector<EmojiSystem::EmojiType>& emojiTypes) {
    if (!selectionData || !boardManager || selectionData->playerType == PlayerType::PVP) return;
    for (Player* p : activePlayers) {
        // The local player sends their own emoji; the opponents' panels answer the game by themselves.
        if (!p || p->PawnColor() != pawnColor || p->PlayerIndex == 0) continue;
        if (PlayerUI* ui = boardManager->GetPlayerUI(p->PlayerPosition(), false)) ui->ShowEmoji(emojiTypes);
        return;
    }
}

void GameplayManager::Setup() {
    if (!gameplayController) gameplayController = GameplayController::Instance;
    if (gameplayController) gameplayController->OnLobbyMenu.Subscribe(this, [this] { OnLobbyMenu(); });
    // Back acts like the lobby button, but only while a match is running; before the seats exist
    // and after the result it does nothing here.
    engine::input::Input::OnBack.Subscribe(this, [this] {
        if (!isGameOver) OnLobbyMenu();
    });
    // With the helper present, changes made during the match arrive through its event. Otherwise
    // the stored values are read once and stay for the whole match.
    if (auto* settings = Common::GameplaySettingHelper::Instance) {
        gameplaySettingData = settings->gameplaySettingData;
        settings->OnValueChanged.Subscribe(
            this, [this](GameplaySettingData& d) { OnGameplaySettingValueChanged(d); });
    } else {
        gameplaySettingData = LoadGameplaySettings();
    }
    Common::ShakeDetector::OnDeviceShakeEvent.Subscribe(this, [this] { OnShakeToRoll(); });
    // No pawn of this match has subscribed yet and nobody is on turn, so this mainly sets the
    // shake detector. GameSetup calls it again once the pawns listen.
    UpdateGameplaySetting();
    BoardSetup();
}

// Pushes the current settings out to whoever uses them. Only the panel of the seat on turn gets a
// new dice duration, because DiceRolling hands a fresh one to a panel with every roll.
void GameplayManager::UpdateGameplaySetting() {
    OnPawnHintEvent.Invoke(gameplaySettingData.hintActive);
    OnPawnMoveSpeedEvent.Invoke(gameplaySettingData.moveSpeed);
    Common::ShakeDetector::SetActive(gameplaySettingData.shakeToRoll);
    if (currentPlayer && boardManager)
        if (PlayerUI* ui = boardManager->GetPlayerUI(currentPlayer->PlayerPosition(), false))
            ui->SetDiceDuration(diceRollingDuration());
}

void GameplayManager::OnGameplaySettingValueChanged(const GameplaySettingData& data) {
    gameplaySettingData = data;
    UpdateGameplaySetting();
}

// The request goes to the panel of whichever seat is on turn, and is dropped before the first
// turn, while currentPlayer is still null.
void GameplayManager::OnShakeToRoll() {
    if (!currentPlayer || !boardManager || !gameplaySettingData.shakeToRoll) return;
    if (PlayerUI* ui = boardManager->GetPlayerUI(currentPlayer->PlayerPosition(), false))
        ui->StartDiceRolling();
}

// Chooses the configuration, checks it, gives the board its picture and schedules GameStart. Each
// early return leaves isGameOver true from Awake, so no turn can begin.
void GameplayManager::BoardSetup() {
    if (gameplayController) boardManager = gameplayController->GetBoardManager();
    // OnPlayAgain sets isAgainPlay just before the scene is reloaded. A replay then takes the kept
    // configuration instead of asking the seam, and the flag is cleared at once so that it serves
    // one start only.
    if (isAgainPlay) {
        selectionData = statiSelectionData;
    } else {
        selectionData = seams.selectionData ? seams.selectionData() : statiSelectionData;
        statiSelectionData = selectionData;
    }
    isAgainPlay = false;
    if (!selectionData || !boardManager) {
        engine::Log::Error("GameplayManager: no {} to start a match with",
                           !selectionData ? "configuration" : "board");
        return;
    }
    // Checked before the board is initialised, so a refused configuration leaves nothing
    // scheduled. The seat count and the list of seat entries are separate values, hence the two
    // tests.
    if (selectionData->playerCount < 2) {
        engine::Log::Error("GameplayManager: a match needs two seats or more (asked for {})",
                           selectionData->playerCount);
        return;
    }
    if (selectionData->selectionPlayers.size() < 2) {
        engine::Log::Error("GameplayManager: the configuration lists fewer than two seat entries");
        return;
    }
    const bool battle = selectionData->gameMode == GameMode::BATTLE;
    engine::Sprite sprite;
    if (AssetsManager* assets = AssetsManager::Instance)
        sprite = assets->GetBoardSprite(boardManager->BoardType, battle);
    // No worn board of this kind: our own picture of the board.
    if (sprite.empty())
        sprite = engine::Sprite("art/boards/" + BoardGeometry::SvgFileName(boardManager->BoardType));
    boardManager->Init(sprite, battle);
    // Only this path leads to GameStart, which is why GameStart and the steps after it can use
    // selectionData and boardManager without testing them.
    Invoke([this] { GameStart(); }, kStartDelay);
}

// Brings the match up in a fixed order: fee, seats, opening pawn moves, clock, top bar and hooks,
// saved match, first turn. The later steps need the seats that GameSetup creates.
void GameplayManager::GameStart() {
    const SelectionData& s = *selectionData;
    if (s.playerType == PlayerType::ONLINE) {
        // The connection watch, the entry fee and the event belong together: without a connection
        // none of them happens, and the seating below goes on regardless.
        if (GameplayHelper::ConnectionAvailable()) {
            if (GameplayHelper* helper = GameplayHelper::Instance) helper->InternetCheck(true);
            if (PlayerDataManager* roster = PlayerDataManager::Instance)
                roster->SubCurrency(CurrencyType::COIN, s.entryFeeAmount);
            AnalyticsManager::LogEvent("player_online", fmt::format("{}", s.entryFeeAmount));
        }
    } else if (s.playerType == PlayerType::COMPUTER) {
        if (seams.resetDiceSixCount) seams.resetDiceSixCount();
    }
    isAgainPlay = false;
    GameSetup();
    // GameSetup leaves activePlayers short when the board returns no seats or lacks their colours.
    // It has already cleared isGameOver, so the flag must be set again here, or the back button
    // would offer to quit a match that never started.
    if (activePlayers.size() < 2) {
        engine::Log::Error(
            "GameplayManager: the board has no seats for this configuration; the match does not start");
        isGameOver = true;
        return;
    }

    if (boardManager->BoardType == BoardType::FIVE_PLAYER ||
        boardManager->BoardType == BoardType::SIX_PLAYER) {
        // Every label is first set unflipped, so the second loop only has to name the exceptions:
        // the seats along the top edge in a match against the computer.
        for (Player* p : activePlayers)
            if (BoardInfo* info = boardManager->GetBoardInfo(p->PlayerPosition())) info->SetFlip(false);
        if (s.playerType == PlayerType::COMPUTER)
            for (Player* p : activePlayers) {
                const auto pos = p->PlayerPosition();
                if (pos == Kelvane::PlayerPosition::TOP_LEFT || pos == Kelvane::PlayerPosition::TOP_RIGHT ||
                    pos == Kelvane::PlayerPosition::TOP_CENTER)
                    if (BoardInfo* info = boardManager->GetBoardInfo(pos)) info->SetFlip(true);
            }
    }

    // Works on the seated pawns, so it has to follow GameSetup. It also comes before
    // restoreSavedMatch, which lets a restored match have the last word on where pawns stand.
    if (s.gameMode == GameMode::QUICK) GameUtility::PawnForceMove(activePlayers, 0, 2);
    if (s.gameMode == GameMode::BATTLE) GameUtility::PawnForceMove(activePlayers, 0, s.pawnCount);

    const bool battle = s.gameMode == GameMode::BATTLE;
    if (battle) {
        // Without the helper, a default BattleMarchData supplies the length. It comes in minutes
        // and the clock counts seconds, so 5 minutes become 300.
        const int minutes = GameplayHelper::Instance ? GameplayHelper::Instance->GetMatchTime(s.playerCount)
                                                     : BattleMarchData{}.GetMatchTime(s.playerCount);
        battleMarchTime = minutes * 60;
        if (seams.boardTimerSet) seams.boardTimerSet(battleMarchTime - int(playTime));
    }
    if (seams.boardTimerShow) seams.boardTimerShow(battle);
    // The clock starts here, not at the first roll, so playTime includes the delay before the
    // first turn and the online search.
    clock_ = StartCoroutine(PlayClock());

    // (the events are only put together for someone listening)
    if (AnalyticsManager::Listening()) {
        LevelEvent("START", totalGameOverCount(),
                   fmt::format("{}_{}", s.playerType == PlayerType::PVP ? "pvp" : "computer", s.playerCount));
        AnalyticsManager::LogEvent("match_start", MatchParameters(s));
        if (s.playerType == PlayerType::COMPUTER)
            AnalyticsManager::ButtonLogEvent(
                fmt::format("play_color_{}_{}", Lower(ToString(s.pawnColor)), s.playerCount));
    }

    if (gameplayController) gameplayController->SetGameplayInfo(s);
    if (seams.diceSixButtonShow) seams.diceSixButtonShow(s.playerType == PlayerType::COMPUTER);
    // Pass and play shares one phone: nobody sends emoji to the others at the same table.
    if (seams.attachEmojiPanel && s.playerType != PlayerType::PVP)
        if (Player* local = GetPlayer(0)) seams.attachEmojiPanel(*local);
    // Panels without an emoji bubble (a board nobody sees) have nothing to show: no requests then.
    bool bubbles = false;
    for (Player* p : activePlayers)
        if (PlayerUI* ui = boardManager->GetPlayerUI(p->PlayerPosition(), false); ui && ui->emojiHolder)
            bubbles = true;
    // The static callback can outlive this match. It therefore holds a Ref and tests it on each
    // call instead of keeping a bare this.
    if (bubbles)
        Player::ShowSeatEmoji = [self = engine::Ref<GameplayManager>(this)](
                                    PawnColor color, const std::vector<EmojiSystem::EmojiType>& types) {
            if (GameplayManager* m = self.Get()) m->ShowSeatEmoji(color, types);
        };
    else
        Player::ShowSeatEmoji = nullptr;
    // Ownership is taken even when the callback was just cleared, so an older match that is
    // destroyed later sees another owner and leaves the callback alone.
    gSeatEmojiOwner = this;
    if (seams.loadingScreen) seams.loadingScreen(false);
    OnGameStartEvent.Invoke();

    // Runs once seats, labels and clock exist and before the first turn is scheduled, so play
    // continues from the restored state. Online matches are neither saved nor restored.
    if ((s.playerType == PlayerType::COMPUTER || s.playerType == PlayerType::PVP) && seams.restoreSavedMatch)
        seams.restoreSavedMatch(*this);
    if (PlayerDataManager* roster = PlayerDataManager::Instance)
        roster->GameInfoUpdate(GetGameplayInfo(false));

    // An online match first acts out the search for opponents and gets its first turn as the
    // search's completion callback; the other kinds go straight to the turn.
    Invoke(
        [this] {
            if (selectionData->playerType == PlayerType::ONLINE)
                PlayerSearching([this] { PlayerTurn(); });
            else
                PlayerTurn();
        },
        kFirstTurnDelay);
}

// Seat 0 against the computer is "YOU", and the other seats there are named by colour. Pass and
// play looks names up by colour, so the entries need not be in seat order, and an empty name falls
// back to the colour.
std::string GameplayManager::SeatName(const SelectionData& s, int seat, PawnColor color,
                                      const std::string& rosterName) {
    switch (s.playerType) {
    case PlayerType::ONLINE:
        // Without a roster to name the opponents, the colour names them.
        return rosterName.empty() ? ToString(color) : rosterName;
    case PlayerType::PVP:
        for (const SelectionData::SelectionPlayer& sp : s.selectionPlayers)
            if (sp.color == color && !sp.name.empty()) return sp.name;
        return ToString(color);
    case PlayerType::COMPUTER:
        return seat == 0 ? std::string("YOU") : ToString(color);
    default:
        return {};
    }
}

// Builds one Player per board entry: identity and looks first, then pawns, then event wiring and
// labels. The entry's place in the list becomes PlayerIndex, which makes the first entry the local
// player. With no entries it returns with activePlayers untouched, and GameStart stops there.
void GameplayManager::GameSetup() {
    isGameOver = false;
    const SelectionData& s = *selectionData;
    const std::vector<BoardData> seats = boardManager->GetBoardDatas(s);
    if (seats.empty()) return;

    // Holds the teams that have not finished yet. A team match with a seat count other than 4 or 6
    // leaves it empty, and the suffix and group colour further down are then skipped.
    playerGroups.clear();
    if (s.isTeam) {
        if (s.playerCount == 6)
            playerGroups = {PlayerGroup::TEAM_A, PlayerGroup::TEAM_B, PlayerGroup::TEAM_C};
        else if (s.playerCount == 4)
            playerGroups = {PlayerGroup::TEAM_A, PlayerGroup::TEAM_B};
    }

    std::vector<PlayerInfo> infos;
    if (PlayerDataManager* roster = PlayerDataManager::Instance)
        infos = roster->GetPlayerInfos(s.playerCount, s.playerType);
    AssetsManager* assets = AssetsManager::Instance;

    for (size_t i = 0; i < seats.size(); ++i) {
        const BoardData& bd = seats[i];
        PointData* points = boardManager->GetPointData(bd.pawnColor);
        if (!points) {
            engine::Log::Error("GameplayManager: the board has no colour {}", ToString(bd.pawnColor));
            // The seat is left out but the numbering goes on, so the seats after it keep the index
            // of their own entry.
            continue;
        }
        // The roster may return fewer entries than there are seats; the remaining seats get a
        // default PlayerInfo.
        const PlayerInfo info = i < infos.size() ? infos[i] : PlayerInfo{};
        engine::GameObject* seatObject = engine::GameObject::Create(
            "Player", m_PlayerHolder ? &m_PlayerHolder->gameObject() : &gameObject());
        Player* player = seatObject->AddComponent<Player>();

        bool bot = false;
        switch (s.playerType) {
        case PlayerType::ONLINE:
        case PlayerType::COMPUTER:
            // Online opponents are moved by the AI as well. Only bot tells them apart: it stays
            // false online, so they get ordinary avatars and not the computer's.
            player->SetAI(i != 0);
            bot = s.playerType == PlayerType::COMPUTER && i != 0;
            break;
        case PlayerType::PVP:
            player->SetAI(false);
            break;
        default:
            break;
        }
        if (s.playerType != PlayerType::FRIENDS && s.playerType != PlayerType::NONE)
            player->PlayerData.SetPlayerName(SeatName(s, int(i), bd.pawnColor, info.playerName));

        // The plain coloured pawn is the fallback; it is replaced only when the asset lookup
        // returns a picture that is not empty.
        engine::Sprite pawnIcon = fmt::format("art/pawn_{}.svg", Lower(ToString(bd.pawnColor)));
        if (assets) {
            player->PlayerData.profilePicture = assets->GetAvatar(info.avatarId, bot);
            player->PlayerData.frameIcon = assets->GetFrame(info.frameId);
            if (engine::Sprite icon = assets->GetPawnIcon(info.pawnId, bd.pawnColor); !icon.empty())
                pawnIcon = icon;
            if (auto diceItem = assets->GetDiceInfo(info.diceId)) {
                player->PlayerData.idleSprite = diceItem->idleSprite;
                player->PlayerData.baseMap = diceItem->baseMap;
            }
        }
        // The picture number is i * 5 % 12 + 1, so seats 1 to 5 get 06, 11, 04, 09 and 02. Because
        // 5 and 12 have no common factor, the numbers do not repeat among the first twelve seats.
        if (!assets) {
            // Without the asset lookup (no system scene yet): our own avatars, a robot for the computer.
            if (bot)
                player->PlayerData.profilePicture =
                    fmt::format("art/items/avatar_bot_{:02}.svg", int(i) * 5 % 12 + 1);
            else if (s.playerType == PlayerType::ONLINE && i != 0)
                player->PlayerData.profilePicture = fmt::format(
                    "art/items/avatar_{}_{:02}.svg", i % 2 ? "female" : "male", int(i) * 5 % 12 + 1);
            else
                player->PlayerData.profilePicture = engine::Sprite("art/avatar_default.svg");
        }
        player->PlayerData.pawnIcon = pawnIcon;
        player->PlayerIndex = int(i);
        player->computerLevel = s.computerLevel;
        player->isQuickMode = s.gameMode == GameMode::QUICK;
        // Has to be set before the pawn loop, which copies it into each pawn.
        player->isBattleMode = s.gameMode == GameMode::BATTLE;

        std::vector<Pawn*> pawns;
        // The colour's start points limit the number of pawns: asking for 6 on a board with 4
        // points creates 4, and the index into DeathPoints stays in range.
        for (int k = 0; k < s.pawnCount && k < int(points->DeathPoints.size()); ++k) {
            // Made where it belongs (under the pawn layer), so that it is not moved there afterwards.
            engine::GameObject* pawnParent =
                boardManager->PawnHolder ? &boardManager->PawnHolder->gameObject() : nullptr;
            Pawn* pawn = engine::GameObject::Create("Pawn", pawnParent)->AddComponent<Pawn>();
            pawn->Setup(boardManager->PawnHolder, boardManager->PawnScaleSize);
            pawn->Init(k, bd.pawnColor, pawnIcon, points->DeathPoints[size_t(k)], points->MovePoints);
            pawn->playerGroup = bd.playerGroup;
            pawn->isBattleMode = player->isBattleMode;
            // Registered under the pawn itself, not this manager. The call to
            // UpdateGameplaySetting at the end of this method gives the new pawns their first
            // speed and hint state.
            OnPawnMoveSpeedEvent.Subscribe(pawn, [pawn](float v) { pawn->OnMoveSpeedUpdate(v); });
            OnPawnHintEvent.Subscribe(pawn, [pawn](bool on) { pawn->OnHintActive(on); });
            if (assets) pawn->hintColor = assets->GetGroupBackgroundColor(bd.pawnColor);
            boardManager->PawnCreated(*pawn);
            pawns.push_back(pawn);
            allPawns.push_back(pawn);
        }
        player->OnPawnKillEvent.Subscribe(this, [this](PawnColor c, int n) { OnPlayerPawnKillEvent(c, n); });
        player->Init(bd.playerPosition, bd.pawnColor, pawns);
        player->SetPlayerGroup(bd.playerGroup);
        activePlayers.push_back(player);
        boardManager->PlayerUiSetActive(true, player->PlayerData, s.playerType == PlayerType::PVP);

        // Has to come before the label is filled just below, so that the label shows the name with
        // its team, for example "YOU (A)".
        if (s.isTeam && !playerGroups.empty()) {
            player->PlayerData.SetPlayerName(player->PlayerData.PlayerName() + TeamSuffix(bd.playerGroup));
            if (PlayerUI* ui = boardManager->GetPlayerUI(bd.playerPosition, false); ui && assets)
                ui->SetGroupColor(assets->GetGroupBackgroundColor(bd.pawnColor));
        }
        if (BoardInfo* label = boardManager->GetBoardInfo(bd.playerPosition)) {
            label->SetPlayerName(player->PlayerData.PlayerName());
            label->SetActive(true);
            label->BattleInfoSetActive(player->isBattleMode);
            if (player->isBattleMode && label->battleInfo) label->battleInfo->SetColor(bd.pawnColor);
        }
        // The labels show every seat's progress as its pawns move; a board without labels has
        // nothing to refresh.
        if (boardManager->HasBoardInfo())
            player->OnCompletePercentUpdate.Subscribe(
                this, [this](PawnColor c, float v) { OnCompletePercentUpdate(c, v); });
        player->OnPlayerPawnWinner.Subscribe(this, [this](PawnColor c) { OnPlayerPawnWinner(c); });
    }
    boardManager->DeathPointsSetActive(s.gameMode != GameMode::BATTLE, PawnColor::NONE);
    // Needs all the seats in place. PlayerTurn passes the colour to GetDiceNumber for every roll,
    // and PlayerWinner draws a new one when a seat leaves.
    winColor = GameUtility::GetWinColor(activePlayers, s.playerType, totalGameOverCount(), playerLossCount());
    boardManager->OnProfileViewEvent.Subscribe(this,
                                               [this](Kelvane::PlayerPosition p) { OnProfileViewEvent(p); });
    // A copy, so the erasing in PlayerWinner shortens the turn order without losing anyone from
    // the ranking or the lookups.
    allPlayers = activePlayers;
    UpdateGameplaySetting();
}

void GameplayManager::SyncPlayTime() {
    if (!clockAsleep_ || isGameOver) return;
    // The whole seconds the clock slept through (its wake-ups land a hair after they are due); the
    // time only goes forward, so the cut towards zero is the floor.
    const double slept = engine::Time::timeAsDouble() - clockAsleepSince_ + 1e-6;
    // A negative difference gives a value at or below the ticks already counted, so the next line
    // returns and playTime is never reduced.
    const int due = slept > 0 ? int(slept) : int(std::floor(slept));
    if (due <= clockAsleepTicks_) return;
    playTime += float(due - clockAsleepTicks_);
    clockAsleepTicks_ = due;
}

// Adds one second per wait while something is drawn and sleeps in longer stretches otherwise,
// choosing again on every pass. It leaves the loop at its first wake-up after the match has ended.
engine::Routine GameplayManager::PlayClock() {
    while (true) {
        if (engine::World::NothingDrawn()) {
            // Nobody sees the clock: it sleeps whole seconds at a time, up to the second a BATTLE
            // match would end, and counts them when it wakes (or when the time is read before).
            double sleep = kAsleepClockSeconds;
            // At 290 of 300 seconds the sleep is at most 11, so the clock wakes at 301, exactly
            // when remaining becomes -1 and the match ends. The lower bound of 1 keeps the loop
            // from spinning without waiting.
            if (selectionData && selectionData->gameMode == GameMode::BATTLE)
                sleep = std::clamp(double(battleMarchTime + 1 - int(playTime)), 1.0, sleep);
            clockAsleep_ = true;
            clockAsleepSince_ = engine::Time::timeAsDouble();
            clockAsleepTicks_ = 0;
            co_await engine::WaitForSeconds(sleep);
            // The order matters: SyncPlayTime does nothing once clockAsleep_ is false, so clearing
            // the flag first would lose the slept seconds.
            SyncPlayTime();
            clockAsleep_ = false;
            if (isGameOver) co_return;
        } else {
            co_await engine::WaitForSeconds(1.0);
            if (isGameOver) co_return;
            playTime += 1;
        }
        if (selectionData && selectionData->gameMode == GameMode::BATTLE) {
            const int remaining = battleMarchTime - int(playTime);
            // Zero still counts as playing time. The timer shows 0 for a second, and a 300 second
            // match ends when playTime reaches 301.
            if (remaining < 0) {
                GameOver();
                co_return;
            }
            if (seams.boardTimerSet) seams.boardTimerSet(remaining);
        }
    }
}

// Starts the turn of the seat at currentPlayerIndex. Scheduled calls may arrive after the match
// has ended, so that is tested first.
void GameplayManager::PlayerTurn() {
    if (isGameOver || activePlayers.empty()) return;
    // Seats leave activePlayers during play and the index may also come from a restored match, so
    // an index outside the list restarts at the first seat.
    if (currentPlayerIndex < 0 || currentPlayerIndex >= int(activePlayers.size())) currentPlayerIndex = 0;
    currentPlayer = activePlayers[size_t(currentPlayerIndex)];
    boardManager->SetActivePawnHouse(currentPlayer->PawnColor(), true);
    if (currentPlayer->PlayerIndex == 0) {
        // Rounds are counted on the local player's turns; turnCount, raised in NextPlayer, counts
        // changes of seat instead.
        ++turnRound;
        SettingManager::Play(AudioType::PLAYER_TURN, 1.0f);
        // Arms the button with a second way into DiceRolling: a fixed 6 with input off.
        // RollReported disarms it once a roll has been reported.
        if (seams.diceSixButtonArm) seams.diceSixButtonArm([this] { DiceRolling(6, false); });
    }
    // The number is settled before the dice are shown. For an AI seat input is off, so its panel
    // rolls without waiting for a tap.
    const int number = GameUtility::GetDiceNumber(currentPlayer, winColor, *selectionData);
    DiceRolling(number, !currentPlayer->AI());
}

// Hands a number already chosen to the seat's panel, which shows the roll and reports back through
// the callback. Without a panel no report could come, so the turn is given up with an error.
void GameplayManager::DiceRolling(int diceNumber, bool inputActive) {
    if (!currentPlayer) return;
    PlayerUI* ui = boardManager->GetPlayerUI(currentPlayer->PlayerPosition(), true);
    if (!ui) {
        engine::Log::Error("GameplayManager: {} has no seat panel; the turn cannot start",
                           currentPlayer->gameObject().name());
        return;
    }
    ++rolls_;
    // Zero means no time limit; only online turns are timed.
    const float turnTime = selectionData->playerType == PlayerType::ONLINE ? kOnlineTurnSeconds : 0.0f;
    // Both calls prepare the next roll, so they must precede GetDiceNumber, which starts it.
    // turnLead_ is 0 except when OnPlayerTurnEnd starts a turn without its pause.
    ui->LeadNextRoll(turnLead_);
    if (turnTime <= 0 && FoldsRollReport(diceNumber, inputActive)) ui->ReportNextRollAtOnce();
    ui->GetDiceNumber(
        diceRollingDuration(),
        [this, ui](int n, bool timeEnd) { RollReported(n, timeEnd, ui->ReportLead()); }, inputActive,
        diceNumber,
        [] {
            if (seams.diceSixButtonDisable) seams.diceSixButtonDisable();
        },
        turnTime);
}

// Decides whether the report may be given ahead of the landing. Only an AI seat's roll with input
// off qualifies.
bool GameplayManager::FoldsRollReport(int diceNumber, bool inputActive) const {
    // The roll's report and the move it leads to happen at once in a world nobody sees; a roll that
    // moves nothing ends the turn when it lands, so it keeps its report.
    if (inputActive || !currentPlayer || !currentPlayer->AI() || isGameOver || !selectionData ||
        !engine::World::NothingDrawn())
        return false;
    // In BATTLE the clock could end the match between report and landing, and an online roll runs
    // against a turn timer, so the moments in between count there.
    if (selectionData->gameMode == GameMode::BATTLE || selectionData->playerType == PlayerType::ONLINE)
        return false;
    // The number is known before the roll, so the player can already say whether it would move a
    // pawn.
    return currentPlayer->RollMoves(diceNumber);
}

// Entry for a roll that is reported when it lands, hence a lead of zero.
void GameplayManager::DiceRollingCompleted(int diceNumber, bool isTimeEnd) {
    RollReported(diceNumber, isTimeEnd, 0.0f);
}

// Records the roll, clears the turn's markers and passes the number to the player, whose
// completion leads to OnPlayerTurnEnd. A report that arrives after the match has ended is dropped.
void GameplayManager::RollReported(int diceNumber, bool isTimeEnd, float lead) {
    if (!currentPlayer || isGameOver) return;
    // Only faces 1 to 6 have a slot: a 6 goes to index 5. The test keeps any other number from
    // writing outside the array.
    if (diceNumber >= 1 && diceNumber <= 6) ++diceCounts[size_t(diceNumber - 1)];
    diceRecord.Add(currentPlayer->PawnColor(), diceNumber);
    // When the local player's time runs out online, the AI takes over the seat for this move. A
    // later roll reported in time gives control back. everySeatComputer leaves the seat as it is.
    if (selectionData->playerType == PlayerType::ONLINE && currentPlayer->PlayerIndex == 0 &&
        !everySeatComputer)
        currentPlayer->SetAI(isTimeEnd);
    if (seams.diceSixButtonDisable) seams.diceSixButtonDisable();
    boardManager->SetActivePawnHouse(currentPlayer->PawnColor(), false);
    // Must be set before PlayerTurn, which starts the move the lead is meant for.
    if (lead > 0) currentPlayer->LeadNextMove(double(lead));
    currentPlayer->PlayerTurn(diceNumber, [this](bool again) { OnPlayerTurnEnd(again); });
}

// Same seat counts as in GameSetup, so a match counts as a team match only when playerGroups was
// filled.
bool GameplayManager::TeamMatch() const {
    return selectionData && selectionData->isTeam &&
           (selectionData->playerCount == 4 || selectionData->playerCount == 6);
}

// QUICK needs just one pawn home: with 4 pawns and 3 left the seat is done. The other modes need
// currentPawns to be empty.
bool GameplayManager::SeatFinished(const Player& player) const {
    if (selectionData && selectionData->gameMode == GameMode::QUICK)
        return int(player.currentPawns.size()) < int(player.allPawns.size());
    return player.currentPawns.empty();
}

// isReturn means the same seat rolls again; the index is then left alone and PlayerTurn picks that
// seat once more.
void GameplayManager::OnPlayerTurnEnd(bool isReturn) {
    if (!currentPlayer) return;
    // Brings a sleeping clock up to date before the match is handed to saveMatch below.
    SyncPlayTime();
    if (BoardInfo* label = boardManager->GetBoardInfo(currentPlayer->PlayerPosition()))
        label->SetCompletePercent(currentPlayer->CompletePercent());
    // A seat that has finished leaves the turn order whatever the roll said (its last arrival
    // always earns a roll again, so this is the same as asking only then).
    if (!isGameOver && SeatFinished(*currentPlayer)) {
        // PlayerWinner takes the seat out and steps the index back, and NextPlayer steps it
        // forward, so the two calls belong together and in this order.
        PlayerWinner(currentPlayer);
        NextPlayer();
    } else if (!isReturn) {
        NextPlayer();
    }
    const bool fold = FoldsTurnPause();
    // Scheduled even if PlayerWinner has just ended the match; PlayerTurn then returns at once.
    if (!fold) Invoke([this] { PlayerTurn(); }, nextTurnDeltaTime);
    if (isGameOver) return;
    OnPlayerTurnCompleted.Invoke();
    // Saved after the index has moved on and before the next roll starts, so the state handed over
    // lies between two turns with the next seat already chosen.
    if ((selectionData->playerType == PlayerType::COMPUTER || selectionData->playerType == PlayerType::PVP) &&
        seams.saveMatch)
        seams.saveMatch(*this);
    if (!fold) return;
    // The computer's next roll starts now and lands the pause later: nothing happens in between.
    turnLead_ = nextTurnDeltaTime;
    // The lead is set only around this call, because DiceRolling reads it inside. It is reset
    // afterwards so that a scheduled turn, which really waits, starts with none.
    PlayerTurn();
    turnLead_ = 0;
}

// Called after NextPlayer, so it looks at the seat about to roll and not at the one that has just
// played.
bool GameplayManager::FoldsTurnPause() const {
    // Only with nothing drawn, for a computer seat's roll, and where no clock can end the match in
    // the pause (a BATTLE match) nor a turn timer runs (ONLINE).
    if (isGameOver || !selectionData || !engine::World::NothingDrawn() || !boardManager) return false;
    if (selectionData->gameMode == GameMode::BATTLE || selectionData->playerType == PlayerType::ONLINE)
        return false;
    if (activePlayers.empty()) return false;
    // Applies the same wrap as PlayerTurn, so both agree on which seat comes next.
    const int next =
        currentPlayerIndex < 0 || currentPlayerIndex >= int(activePlayers.size()) ? 0 : currentPlayerIndex;
    const Player* p = activePlayers[size_t(next)];
    return p && p->AI();
}

// Wraps to the first seat past the end. With 4 seats, 3 becomes 0; an extra roll does not come
// through here, so turnCount leaves it out.
void GameplayManager::NextPlayer() {
    ++turnCount;
    ++currentPlayerIndex;
    if (currentPlayerIndex >= int(activePlayers.size()) || currentPlayerIndex < 0) currentPlayerIndex = 0;
}

// Records a finished seat, takes it out of the turn order and decides whether the match is over.
// isWinner makes a second call for the same seat do nothing.
void GameplayManager::PlayerWinner(Player* player) {
    if (!player || player->isWinner) return;
    // Looks for a teammate who finished earlier. It has to run before this player joins
    // playerWinners, or the player would find itself.
    int t = -1;
    if (player->PlayerGroup() != PlayerGroup::NONE)
        for (size_t i = 0; i < playerWinners.size(); ++i)
            if (playerWinners[i]->PlayerGroup() == player->PlayerGroup()) {
                t = int(i);
                break;
            }
    if (std::find(playerWinners.begin(), playerWinners.end(), player) == playerWinners.end())
        playerWinners.push_back(player);
    boardManager->DeathPointsSetActive(false, player->PawnColor());
    player->SetCompletePercent(100);
    // The place is the list's size after joining it, so the second seat home gets 2. It must be
    // set before PlayerBoardInfoUpdate shows it.
    player->winPosition = int(playerWinners.size());
    player->isWinner = true;
    PlayerBoardInfoUpdate(player, true);
    if (auto it = std::find(activePlayers.begin(), activePlayers.end(), player); it != activePlayers.end()) {
        activePlayers.erase(it);
        // The seats behind move up one, so the index steps back to make up for NextPlayer. With 4
        // seats and index 1 finishing, it goes to 0 and then 1, which is now the former seat 2.
        // For index 0 it passes through -1.
        --currentPlayerIndex;
    }
    if (!activePlayers.empty()) {
        // The old winColor may belong to the seat that has just left, so a new one is drawn among
        // those still playing. The loop swaps each slot with a random one at or below it.
        std::vector<Player*> shuffled = activePlayers;
        for (size_t i = shuffled.size(); i > 1; --i)
            std::swap(shuffled[i - 1], shuffled[size_t(engine::Random::Range(0, int(i)))]);
        winColor = shuffled[size_t(engine::Random::Range(0, int(shuffled.size())))]->PawnColor();
    }
    const SelectionData& s = *selectionData;
    if (TeamMatch()) {
        if (t >= 0) {
            // A team is complete only when a member arrives after a teammate already has.
            // groupWinners thus keeps the order of completion, while playerGroups keeps the teams
            // still playing.
            groupWinners.push_back(player->PlayerGroup());
            std::erase(playerGroups, player->PlayerGroup());
            // Play stops when a single team is left: 2 complete teams out of three with six seats,
            // 1 out of two with four.
            const size_t needed = s.playerCount == 6 ? 2 : 1;
            if (groupWinners.size() >= needed) {
                GameOver();
                return;
            }
        }
    } else if (activePlayers.size() < 2 || (s.playerType == PlayerType::COMPUTER && !player->AI())) {
        // Without teams the match ends when fewer than two seats remain. Against the computer it
        // also ends as soon as the human is home, and GameOver ranks the rest by progress.
        GameOver();
        return;
    }
    if (s.playerType == PlayerType::COMPUTER && seams.showInterstitialAd)
        seams.showInterstitialAd("PlayerWin", totalGameOverCount(), [](bool) {});
}

// Sends a random seat that is still playing down the ordinary finishing path. It does not move the
// turn on.
void GameplayManager::RandomPlayerWinner() {
    if (activePlayers.empty()) return;
    PlayerWinner(activePlayers[size_t(engine::Random::Range(0, int(activePlayers.size())))]);
}

// Freezes the match, completes the ranking, works out whether the local player won, updates the
// counters and schedules GameEnd.
void GameplayManager::GameOver() {
    // isGameOver is also true before a match starts, so the flag alone does not prove that the
    // result exists; a filled winner list does.
    if (isGameOver && !winnerPlayerDatas.empty()) return;
    // Has to run before isGameOver is set below, because SyncPlayTime returns early after that and
    // the last slept seconds would be missing from the match time.
    SyncPlayTime();
    const SelectionData& s = *selectionData;
    isPlayerWinner = false;
    for (Player* p : allPlayers)
        p->GameOver();
    boardManager->DeathPointsSetActive(false, PawnColor::NONE);
    winnerPlayerDatas.clear();
    winPlayerGroupDatas.clear();
    // Raised before the analytics below, so a match that started as level 7 is logged as complete
    // with level 8.
    Preferences::SetInt(kTotalGameOverCount, totalGameOverCount() + 1);
    isGameOver = true;

    std::vector<Player*> rest = activePlayers;
    // Unfinished seats rank behind the finished ones by progress. The stable sort keeps the turn
    // order among equals.
    std::stable_sort(rest.begin(), rest.end(), [](const Player* a, const Player* b) {
        return a->CompletePercent() > b->CompletePercent();
    });
    for (Player* p : rest)
        if (std::find(playerWinners.begin(), playerWinners.end(), p) == playerWinners.end())
            playerWinners.push_back(p);
    const bool battle = s.gameMode == GameMode::BATTLE;
    // In BATTLE kills decide, so this replaces the order built up so far.
    if (battle) playerWinners = GameUtility::GetPlayersOderByKills(playerWinners);

    const bool teams = TeamMatch();
    if (teams) {
        // Teams that never completed go behind those that did, which turns groupWinners into a
        // full ranking. BATTLE sorts the groups again by total kills.
        for (PlayerGroup g : playerGroups)
            groupWinners.push_back(g);
        playerGroups.clear();
        for (PlayerGroup g : groupWinners) {
            PlayerGroupData data;
            data.playerGroup = g;
            for (Player* p : playerWinners)
                if (p->PlayerGroup() == g) data.players.push_back(p);
            winPlayerGroupDatas.push_back(std::move(data));
        }
        if (battle)
            std::stable_sort(winPlayerGroupDatas.begin(), winPlayerGroupDatas.end(),
                             [](const PlayerGroupData& a, const PlayerGroupData& b) {
                                 return a.totalKillCount() > b.totalKillCount();
                             });
        int rank = 1;
        for (const PlayerGroupData& g : winPlayerGroupDatas) {
            // Everyone in a team shares its rank, so two teams of two get 1, 1, 2, 2. The rank is
            // set before the label update, which prefers it over the seat's own place.
            for (Player* p : g.players) {
                p->teamWinPosition = rank;
                PlayerBoardInfoUpdate(p, true);
                winnerPlayerDatas.push_back(p->PlayerData);
            }
            ++rank;
        }
    } else {
        int rank = 1;
        for (Player* p : playerWinners) {
            // Overwrites the places given during play; in BATTLE the order by kills may differ
            // from them.
            p->winPosition = rank++;
            PlayerBoardInfoUpdate(p, true);
            winnerPlayerDatas.push_back(p->PlayerData);
        }
    }

    // All players share one phone, so the table counts as having won. CountGameOver leaves the win
    // run untouched for this kind of match.
    if (s.playerType == PlayerType::PVP) {
        isPlayerWinner = true;
    } else if (teams) {
        const Player* local = GetPlayer(0);
        isPlayerWinner = local && !winPlayerGroupDatas.empty() &&
                         winPlayerGroupDatas.front().playerGroup == local->PlayerGroup();
    } else {
        isPlayerWinner = !playerWinners.empty() && playerWinners.front()->PlayerIndex == 0;
    }

    if (AnalyticsManager::Listening()) {
        LevelEvent("COMPLETE", totalGameOverCount(),
                   fmt::format("{}_{}", Lower(ToString(s.playerType)), s.playerCount));
        AnalyticsManager::Parameters end = MatchParameters(s);
        end["match_time"] = fmt::format("{}", (long long)std::nearbyint(double(playTime)));
        end["dice"] = diceRecord.ToJson().dump();
        AnalyticsManager::LogEvent("match_end", end);
    }
    if (AssetsManager* assets = AssetsManager::Instance) assets->ResetAvatar();
    // Needs isPlayerWinner, so it runs after the result is known. GameEnd comes later and
    // therefore reports the updated win count.
    CountGameOver();
    Invoke([this] { GameEnd(); }, kGameEndDelay);
}

// Three wins in a row store 3, and a lost fourth match stores 0. Pass and play can clear the loss
// count but does not touch the run of wins.
void GameplayManager::CountGameOver() {
    const PlayerType type = selectionData->playerType;
    if (isPlayerWinner) Preferences::SetInt(kPlayerLossCount, 0);
    if (type == PlayerType::COMPUTER || type == PlayerType::ONLINE)
        Preferences::SetInt(kPlayerWinCount, isPlayerWinner ? playerWinCount() + 1 : 0);
}

// A snapshot for the roster, taken at the start and again at the end. The bare PlayerPosition() is
// this class's own, so the captured pawns are those of seat 0.
GameplayInfo GameplayManager::GetGameplayInfo(bool gameOver) const {
    GameplayInfo info;
    info.selectionData = selectionData;
    info.winner = isPlayerWinner;
    info.playerWinCount = playerWinCount();
    for (const Player* p : allPlayers)
        if (p->PlayerPosition() == PlayerPosition()) info.pawnsCaptured = p->PawnKillCount();
    info.matchTime = playTime;
    info.isGameOver = gameOver;
    info.winColor = winColor;
    return info;
}

void GameplayManager::GameEnd() {
    // Lets the closing steps run once only, so the result is not reported or shown twice.
    if (gameEnded_) return;
    gameEnded_ = true;
    if (PlayerDataManager* roster = PlayerDataManager::Instance)
        roster->GameInfoUpdate(GetGameplayInfo(true));
    if (GameplayHelper* helper = GameplayHelper::Instance) helper->InternetCheck(false);
    // The advert may call back after this manager is gone. The lambdas keep the object's id and
    // look it up again, and do nothing when it is no longer found.
    auto show = [id = Id()](bool) {
        auto* self = static_cast<GameplayManager*>(engine::Object::Find(id));
        if (!self) return;
        if (seams.resumeAudio) seams.resumeAudio();
        if (self->gameplayController) self->gameplayController->HideTopMenu();
        if (seams.showGameOver)
            seams.showGameOver(
                GameOverData{self->winnerPlayerDatas,
                             [id](bool again) {
                                 if (auto* m = static_cast<GameplayManager*>(engine::Object::Find(id)))
                                     m->OnPlayAgain(again);
                             },
                             self->isPlayerWinner, self->selectionData, self->diceRecord});
    };
    // The callback ignores its argument, so the result screen follows whatever the advert reports.
    // Without an advert hook it is shown directly.
    if (seams.showInterstitialAd)
        seams.showInterstitialAd("GameEnd", totalGameOverCount(), show);
    else
        show(false);
    OnGameEndEvent.Invoke();
    const PlayerType type = selectionData->playerType;
    // The kinds deleted here are the same two that OnPlayerTurnEnd saves, so a finished match is
    // not offered for restoring.
    if ((type == PlayerType::COMPUTER || type == PlayerType::PVP) && seams.deleteSavedMatch)
        seams.deleteSavedMatch(type);
}

// Asks before leaving. The confirmation looks the manager up by id, since the scene may have
// changed while the dialog was open.
void GameplayManager::OnLobbyMenu() {
    SettingManager::Play(AudioType::BUTTON_CLICK, 1.0f);
    using Common::ConfirmationMenu;
    ConfirmationMenu::ShowMessage(
        "Quit Game", "Are You Sure You Want To \n Leave The Game ?",
        [id = Id()] {
            ConfirmationMenu::HideMessage();
            if (auto* m = static_cast<GameplayManager*>(engine::Object::Find(id))) m->OnPlayAgain(false);
        },
        [] { ConfirmationMenu::HideMessage(); });
}

// Leaves the match, either for a replay or for the lobby. Coroutines and delayed calls are stopped
// first, so that no clock tick, scheduled turn or GameEnd runs on players being reset.
void GameplayManager::OnPlayAgain(bool _isAgain) {
    StopAllCoroutines();
    CancelInvoke();
    for (Player* p : allPlayers)
        p->ResetPlayer();
    if (seams.hideGameOver) seams.hideGameOver();
    // Read by BoardSetup in the next match scene, so it has to be set before the reload is
    // requested.
    isAgainPlay = _isAgain;
    engine::tween::KillAll();
    // With nothing drawn a roll lands by a timed call of its panel, not a tween: stop it too.
    if (engine::World::NothingDrawn() && boardManager)
        for (Player* p : allPlayers)
            if (PlayerUI* ui = boardManager->GetPlayerUI(p->PlayerPosition(), false))
                ui->SetInputActive(false);
    if (seams.loadingScreen) seams.loadingScreen(true);
    if (_isAgain) {
        AnalyticsManager::ButtonLogEvent("game_over_again");
        if (seams.reloadMatchScene) seams.reloadMatchScene();
    } else {
        AnalyticsManager::ButtonLogEvent("game_over_lobby");
        if (seams.openLobby) seams.openLobby();
    }
}

// Ranks the seats again by kills while a BATTLE match runs. Passing false updates the battle
// figures and leaves the final place and the pawn scale alone.
void GameplayManager::OnPlayerPawnKillEvent(PawnColor /*pawnColor*/, int /*killCount*/) {
    if (!selectionData || selectionData->gameMode != GameMode::BATTLE) return;
    const std::vector<Player*> ranked = GameUtility::GetPlayersOderByKills(activePlayers);
    for (size_t i = 0; i < ranked.size(); ++i) {
        ranked[i]->winPosition = int(i) + 1;
        PlayerBoardInfoUpdate(ranked[i], false);
    }
}

void GameplayManager::OnPlayerPawnWinner(PawnColor pawnColor) {
    if (boardManager) boardManager->PawnWinParticlePlay();
    SettingManager::Play(AudioType::WIN_PAWN, 1.0f);
    // The praise text is for a human seat on its own turn; an AI seat's arrival gets only the
    // particles and the sound.
    if (feelText && currentPlayer && currentPlayer->PawnColor() == pawnColor && !currentPlayer->AI())
        feelText->Show(pawnColor, 0.2f);
}

// The arguments are not used: the label of each seat still playing is read afresh from its player.
void GameplayManager::OnCompletePercentUpdate(PawnColor /*pawnColor*/, float /*completePercent*/) {
    if (!boardManager || !boardManager->HasBoardInfo()) return;
    for (Player* p : activePlayers)
        if (BoardInfo* label = boardManager->GetBoardInfo(p->PlayerPosition()))
            label->SetCompletePercent(p->CompletePercent());
}

// positionUpdated marks a final place, which also rescales the pawns. That must happen on boards
// without labels too, hence the separate branch.
void GameplayManager::PlayerBoardInfoUpdate(Player* player, bool positionUpdated) {
    if (!player || !boardManager) return;
    BoardInfo* label = boardManager->GetBoardInfo(player->PlayerPosition());
    if (!label) {
        if (positionUpdated) player->ScalePawns(false, true);
        return;
    }
    const bool battle = selectionData && selectionData->gameMode == GameMode::BATTLE;
    if (positionUpdated) {
        // The team rank is set only in GameOver. A seat that finishes earlier in a team match
        // shows its own place until then.
        label->SetPosition(selectionData && selectionData->isTeam && player->teamWinPosition > 0
                               ? player->teamWinPosition
                               : player->winPosition);
        player->ScalePawns(false, true);
    }
    if (battle) label->SetBattleInfo(player->winPosition, player->PawnKillCount());
    label->SetCompletePercent(player->CompletePercent());
}

void GameplayManager::OnProfileViewEvent(Kelvane::PlayerPosition /*playerPosition*/) {}

// Acts out the search for online opponents and calls onComplete once all are found. The count
// starts at 1 for the local seat, so with 4 seats the third opponent brings it to 4. It is shared
// because the panels report after this method has returned.
void GameplayManager::PlayerSearching(std::function<void()> onComplete) {
    auto found = std::make_shared<int>(1);
    auto done = std::make_shared<bool>(false);
    const int total = int(activePlayers.size());
    for (Player* p : activePlayers) {
        p->ScalePawns(false, false);
        PlayerUI* ui = boardManager->GetPlayerUI(p->PlayerPosition(), false);
        BoardInfo* label = boardManager->GetBoardInfo(p->PlayerPosition());
        if (p->PlayerIndex == 0) {
            if (ui && label) {
                boardManager->SearchTimerActive(true);
                label->SetActive(false);
            }
            continue;
        }
        // A seat with no panel to search on (a board without labels, as when nothing is drawn) is
        // found at once; waiting for it would hold the first turn for ever.
        if (!ui) {
            ++*found;
            continue;
        }
        boardManager->SearchTimerActive(true);
        if (label) label->SetActive(false);
        ui->ProfileSearching(true, engine::Random::Range(kSearchMin, kSearchMax),
                             [this, ui, found, done, total, onComplete] {
                                 ++*found;
                                 ui->ProfileSearching(false, 0, nullptr);
                                 // done lets only the report that completes the count start the
                                 // match.
                                 if (*found >= total && !*done) {
                                     *done = true;
                                     PlayerSearchingComplete();
                                     if (onComplete) onComplete();
                                 }
                             });
    }
    // When no panel had to search, no callback will come, so the search is completed here.
    if (total <= 1 || *found >= total) {
        *done = true;
        PlayerSearchingComplete();
        if (onComplete) onComplete();
    }
}

// Undoes what the search changed: pawns are scaled back up, labels return, and any panel still
// searching is stopped.
void GameplayManager::PlayerSearchingComplete() {
    for (Player* p : activePlayers) {
        p->ScalePawns(true, false);
        if (PlayerUI* ui = boardManager->GetPlayerUI(p->PlayerPosition(), false))
            if (ui->IsSearching()) ui->ProfileSearching(false, 0, nullptr);
        if (BoardInfo* label = boardManager->GetBoardInfo(p->PlayerPosition())) label->SetActive(true);
    }
    boardManager->SearchTimerActive(false);
}

// Searches allPlayers, so a seat that has finished is still found; null when the index is not at
// the table.
Player* GameplayManager::GetPlayer(int index) const {
    for (Player* p : allPlayers)
        if (p && p->PlayerIndex == index) return p;
    return nullptr;
}

// Static lookup through the running match. It gives NONE when there is no manager or the colour is
// not seated.
Kelvane::PlayerPosition GameplayManager::GetPlayerPositionToPawnColor(PawnColor pawnColor) {
    if (!Instance) return Kelvane::PlayerPosition::NONE;
    for (Player* p : Instance->allPlayers)
        if (p->PawnColor() == pawnColor) return p->PlayerPosition();
    return Kelvane::PlayerPosition::NONE;
}

// The reverse lookup, with the same NONE result for an empty place.
PawnColor GameplayManager::GetPawnColorToPlayerPosition(Kelvane::PlayerPosition playerPosition) {
    if (!Instance) return PawnColor::NONE;
    for (Player* p : Instance->allPlayers)
        if (p->PlayerPosition() == playerPosition) return p->PawnColor();
    return PawnColor::NONE;
}

} // namespace Kelvane::GamePlay
