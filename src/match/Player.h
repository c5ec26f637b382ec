#pragma once
// One seat of a match: its pawns, and one turn from the number the dice showed to the moment it
// tells the match whether the same seat rolls again (bonus turns: a six, a capture, a pawn home).
//
// Turn: PlayerTurn(dice, onPlayerTurnEnd) -> movable pawns -> the human taps one (or the only one
// moves by itself, or the computer player chooses, see ComputerPlayer.cpp) -> PawnMove waits 0.3 s
// (computer) or one frame (human) -> the pawn's move -> PawnMoveComplete resolves a capture (the
// turn stays open until the victim is back in its house) or a home arrival -> TurnEnd applies the
// bonus-turn rules and calls onPlayerTurnEnd exactly once.
//
// The seat's emoji panel is a seam: ShowSeatEmoji (set by the board) shows emoji on the panel of
// the seat of a colour; without it nothing is shown.
#include "match/ComputerLevel.h"
#include "match/EmojiType.h"
#include "match/MatchTypes.h"
#include "match/NearbyPawnData.h"
#include "match/PlayerData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <vector>

namespace Kelvane::GamePlay {

class Pawn;
class Point;

class Player : public engine::Component {
public:
    static constexpr float kComputerMoveDelay = 0.3f;
    // Rolls of a six in a row after which the roll is forfeited.
    static constexpr int kSixLimit = 3;

    int PlayerIndex = 0; // place in turn order; 0 is the local player
    bool isQuickMode = false, isBattleMode = false;
    ComputerLevel computerLevel = ComputerLevel::NORMAL; // how a computer-controlled seat plays
    Kelvane::GamePlay::PlayerData PlayerData;
    float m_CompletePercent = 0;
    int PawnMoveCount = 6;
    int sixDiceCount = 0;
    int extraTurnCount = 0;
    int NotSixDiceCount = 0;
    int winPosition = -1;
    int teamWinPosition = -1;
    bool isWinner = false;
    bool isPawnKillTurn = false;
    bool isPawnWinTurn = false;
    Pawn* CurrentPawn = nullptr;
    std::vector<Pawn*> currentPawns; // not yet home
    std::vector<Pawn*> activePawns;  // movable with the current roll
    std::vector<Pawn*> allPawns;
    // Work lists of the computer player.
    std::vector<Pawn*> killersPawns, flowersPawns, unsafePawns, deathPawns, unsafeFlowerPawns, winnerPawns,
        bestPawns;
    std::vector<Pawn*> inputActivePawns; // offered to the human in this turn
    std::function<void(bool)> OnPlayerTurnEnd;
    engine::Event<Kelvane::PawnColor> OnPlayerPawnWinner;
    engine::Event<Kelvane::PawnColor, float> OnCompletePercentUpdate;
    engine::Event<Kelvane::PawnColor, int> OnPawnKillEvent;

    static std::function<void(Kelvane::PawnColor, const std::vector<EmojiSystem::EmojiType>&)> ShowSeatEmoji;

    Kelvane::PawnColor PawnColor() const { return PlayerData.pawnColor; }
    void SetPawnColor(Kelvane::PawnColor c) { PlayerData.pawnColor = c; }
    Kelvane::PlayerPosition PlayerPosition() const { return PlayerData.playerPosition; }
    void SetPlayerPosition(Kelvane::PlayerPosition p) { PlayerData.playerPosition = p; }
    Kelvane::PlayerGroup PlayerGroup() const { return PlayerData.playerGroup; }
    void SetPlayerGroup(Kelvane::PlayerGroup playerGroup) { PlayerData.playerGroup = playerGroup; }
    int PawnKillCount() const { return PlayerData.pawnKillCount; }
    void SetPawnKillCount(int count) { PlayerData.pawnKillCount = count; }
    bool AI() const { return PlayerData.AI; }
    void SetAI(bool ai) { PlayerData.AI = ai; }
    float CompletePercent() const { return m_CompletePercent; }
    // Stores the value and raises OnCompletePercentUpdate.
    void SetCompletePercent(float value);
    // A turn is running (between PlayerTurn and the call of its onPlayerTurnEnd).
    bool TurnRunning() const { return bool(OnPlayerTurnEnd); }

    void Init(Kelvane::PlayerPosition playerPosition, Kelvane::PawnColor pawnColor,
              const std::vector<Pawn*>& pawns);
    void SetupPawn();
    // The turn entry point; onPlayerTurnEnd(again) is called exactly once when the turn is over.
    void PlayerTurn(int diceNumber, std::function<void(bool)> onPlayerTurnEnd);
    std::vector<Pawn*> GetActivePawns(int diceNumber) const;
    // The same list written into result (cleared first), so a turn can reuse its buffer.
    void GetActivePawns(int diceNumber, std::vector<Pawn*>& result) const;
    void TurnPawnMove();
    void OnPointClick(Pawn* pawn);
    void PawnMove(Pawn* pawn);
    void PawnMoveComplete(Point* point, bool isPawnWin);
    void TurnEnd();
    // The computer player's choice among activePawns for the roll PawnMoveCount (ComputerPlayer.cpp),
    // at the seat's computerLevel; NORMAL is the priority-list player (GetRulesSelectedPawn).
    Pawn* GetAiSelectedPawn(const std::vector<Pawn*>& activePawns);
    Pawn* GetRulesSelectedPawn(const std::vector<Pawn*>& activePawns);
    // Refreshes every unfinished pawn's nearby lists and returns the forward (or backward) entries
    // with Distance <= nearbyLimit, pawn by pawn.
    std::vector<NearbyPawnData> NearbyPawnUpdate(bool isForward, int nearbyLimit);
    // The same list in a buffer the seat keeps, valid until the next call; forward, it refreshes
    // only the pawns' forward lists (their backward lists are left empty).
    const std::vector<NearbyPawnData>& NearbyPawnTargets(bool isForward, int nearbyLimit);
    void OnPawnMoveUpdate();
    void ScalePawns(bool active, bool isRemove);
    void GameOver();
    void ResetPlayer();

    // Whether a roll of that number moves one of the seat's pawns (not a forfeited third six, and
    // some pawn can go that far).
    bool RollMoves(int diceNumber);
    // With nothing drawn, the roll of the next turn was reported early: a computer's pause and
    // move start that many seconds later, when its dice would have landed.
    void LeadNextMove(double seconds) { moveLead_ = seconds > 0 ? seconds : 0.0; }

protected:
    void OnDestroy() override;

private:
    void ClearAiLists();
    // The pawns' current forward (or backward) entries up to nearbyLimit, into nearbyTargets_.
    const std::vector<NearbyPawnData>& CollectNearby(bool isForward, int nearbyLimit);
    engine::Routine MoveAfter(float delay);

    engine::SubscriptionBag pawnSubscriptions_;
    std::vector<NearbyPawnData> nearbyTargets_;
    engine::RoutineHandle moveRoutine_;
    bool moveRoutineStarted_ = false;  // MoveAfter may still run (the seat starts no other routine)
    engine::tween::Tween pendingMove_; // the pause and move of a computer seat when nothing is drawn
    double moveLead_ = 0;              // see LeadNextMove
    std::vector<Pawn*> rollMovers_;    // RollMoves' list
};

} // namespace Kelvane::GamePlay
