#include "match/Player.h"

#include "match/Pawn.h"
#include "match/PlayerGroupData.h"
#include "match/Point.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "shell/SettingManager.h"

#include <algorithm>
#include <fmt/compile.h>
#include <fmt/format.h>
#include <utility>

namespace Kelvane::GamePlay {

using Common::AudioType;
using Common::SettingManager;
using EmojiSystem::EmojiType;

std::function<void(Kelvane::PawnColor, const std::vector<EmojiType>&)> Player::ShowSeatEmoji;

namespace {
void SeatEmoji(Kelvane::PawnColor color, const std::vector<EmojiType>& emojiTypes) {
    if (Player::ShowSeatEmoji) Player::ShowSeatEmoji(color, emojiTypes);
}

// The emoji of a home arrival and of a capture, made once rather than on every move.
const std::vector<EmojiType> kHappyEmoji{EmojiType::HAPPY};
const std::vector<EmojiType> kCapturerEmoji{EmojiType::HAPPY, EmojiType::IDLE};
const std::vector<EmojiType> kCapturedEmoji{EmojiType::SAD, EmojiType::CRY, EmojiType::ANGRY};
const std::vector<EmojiType> kCapturedSeatEmoji{EmojiType::CRY, EmojiType::ANGRY};
} // namespace

int PlayerGroupData::totalKillCount() const {
    int total = 0;
    for (const Player* p : players)
        if (p) total += p->PawnKillCount();
    return total;
}

void Player::SetCompletePercent(float value) {
    m_CompletePercent = value;
    OnCompletePercentUpdate.Invoke(PawnColor(), value);
}

void Player::Init(Kelvane::PlayerPosition playerPosition, Kelvane::PawnColor pawnColor,
                  const std::vector<Pawn*>& pawns) {
    SetPlayerGroup(Kelvane::PlayerGroup::NONE);
    SetPawnKillCount(0);
    SetPawnColor(pawnColor);
    SetPlayerPosition(playerPosition);
    OnPawnKillEvent.Invoke(pawnColor, 0);
    currentPawns = pawns;
    allPawns.insert(allPawns.end(), pawns.begin(), pawns.end());
    gameObject().SetName(
        fmt::format(FMT_COMPILE("Player ({}_{})"), ToString(pawnColor), ToString(playerPosition)));
    SetupPawn();
}

void Player::SetupPawn() {
    SetCompletePercent(0);
    pawnSubscriptions_.Clear();
    for (Pawn* pawn : currentPawns) {
        pawnSubscriptions_ += pawn->OnPointClick.Subscribe([this](Pawn* p) { OnPointClick(p); });
        pawnSubscriptions_ += pawn->OnPawnMoveUpdate.Subscribe([this] { OnPawnMoveUpdate(); });
        if (!isBattleMode) pawn->SetActive();
    }
}

void Player::PlayerTurn(int diceNumber, std::function<void(bool)> onPlayerTurnEnd) {
    if (OnPlayerTurnEnd)
        engine::Log::Warn("{}: a new turn began before the last one ended", gameObject().name());
    OnPlayerTurnEnd = std::move(onPlayerTurnEnd);
    PawnMoveCount = diceNumber;
    GetActivePawns(diceNumber, activePawns);
    if (diceNumber == 6) {
        NotSixDiceCount = 0;
        ++sixDiceCount;
        if (sixDiceCount >= kSixLimit) { // the third six in a row moves nothing
            TurnEnd();
            return;
        }
    } else {
        sixDiceCount = 0;
        ++NotSixDiceCount;
    }
    if (activePawns.empty()) {
        TurnEnd();
        return;
    }
    TurnPawnMove();
}

std::vector<Pawn*> Player::GetActivePawns(int diceNumber) const {
    std::vector<Pawn*> result;
    GetActivePawns(diceNumber, result);
    return result;
}

void Player::GetActivePawns(int diceNumber, std::vector<Pawn*>& result) const {
    if (isBattleMode) {
        result = currentPawns;
        return;
    }
    result.clear();
    // Room for every pawn once, not grown pawn by pawn.
    if (result.capacity() < currentPawns.size()) result.reserve(currentPawns.size());
    if (diceNumber == 6) {
        // The seat's last pawn is never moved home by a six.
        if (currentPawns.size() == 1 &&
            currentPawns[0]->TotalMoveCount - currentPawns[0]->PointIndex - 6 <= 0)
            return;
        for (Pawn* p : currentPawns)
            if (p->PointIndex + 6 <= p->TotalMoveCount) result.push_back(p);
        return;
    }
    for (Pawn* p : currentPawns)
        if (p->PointIndex >= 0 && p->PointIndex + diceNumber <= p->TotalMoveCount) result.push_back(p);
}

void Player::TurnPawnMove() {
    isPawnKillTurn = false;
    isPawnWinTurn = false;
    if (AI()) {
        PawnMove(GetAiSelectedPawn(activePawns));
        return;
    }
    if (activePawns.size() == 1) {
        PawnMove(activePawns[0]);
        return;
    }
    std::vector<Pawn*> sorted = activePawns;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Pawn* a, const Pawn* b) { return a->PointIndex < b->PointIndex; });
    // Pawns stacked on one track point are interchangeable: offer one of them.
    inputActivePawns.clear();
    for (Pawn* p : sorted) {
        const bool sameSpot =
            p->PointIndex >= 0 &&
            std::any_of(inputActivePawns.begin(), inputActivePawns.end(), [p](const Pawn* q) {
                return q->PointIndex >= 0 && q->currentPoint == p->currentPoint;
            });
        if (!sameSpot) inputActivePawns.push_back(p);
    }
    for (Pawn* p : inputActivePawns)
        p->SetInputActive(true, PawnMoveCount);
}

void Player::OnPointClick(Pawn* pawn) {
    if (AI()) return;
    for (Pawn* p : currentPawns)
        p->SetInputActive(false, 0);
    PawnMove(pawn);
}

void Player::PawnMove(Pawn* pawn) {
    if (!pawn) {
        engine::Log::Error("{}: no pawn to move; the turn ends", gameObject().name());
        TurnEnd();
        return;
    }
    CurrentPawn = pawn;
    if (moveRoutineStarted_) {
        moveRoutineStarted_ = false;
        StopAllCoroutines();
    }
    pendingMove_.Kill();
    const double lead = std::exchange(moveLead_, 0.0);
    if (AI() && pawn->FoldsMoves()) {
        // Nothing is drawn: the pause and the whole move are one timed call at the moment the
        // drawn move would end (the dice's landing too, when the roll was reported early).
        const double seconds = lead + double(kComputerMoveDelay) + pawn->MoveSeconds(PawnMoveCount);
        pendingMove_ = engine::tween::DelayedCall(float(seconds), [this] {
                           pendingMove_ = {}; // done: nothing left to kill before the next move
                           if (CurrentPawn)
                               CurrentPawn->MoveNow(PawnMoveCount, [this](Point* point, bool isWin) {
                                   PawnMoveComplete(point, isWin);
                               });
                       }).SetTarget(&gameObject());
        return;
    }
    moveRoutineStarted_ = true;
    moveRoutine_ = StartCoroutine(MoveAfter(float(lead) + (AI() ? kComputerMoveDelay : 0.0f)));
}

engine::Routine Player::MoveAfter(float delay) {
    if (delay > 0)
        co_await engine::WaitForSeconds(delay);
    else
        co_await engine::NextFrame();
    if (CurrentPawn)
        CurrentPawn->Move(PawnMoveCount,
                          [this](Point* point, bool isWin) { PawnMoveComplete(point, isWin); });
}

void Player::PawnMoveComplete(Point* point, bool isPawnWin) {
    Pawn* mover = CurrentPawn;
    if (isPawnWin) {
        if (mover) mover->EmojiPin.Show(kHappyEmoji);
        SeatEmoji(PawnColor(), kHappyEmoji);
        std::erase(currentPawns, mover);
        isPawnWinTurn = true;
        ++extraTurnCount;
        TurnEnd();
        OnPlayerPawnWinner.Invoke(PawnColor());
        return;
    }
    Pawn* other = point ? point->GetKillablePawn(PawnColor()) : nullptr;
    // Two or more pawns there before the arrival make a block; team mates share points.
    const bool capture = other && point->Pawns().size() == 2 &&
                         (PlayerGroup() == Kelvane::PlayerGroup::NONE || other->playerGroup != PlayerGroup());
    if (!capture) {
        TurnEnd();
        return;
    }
    SetPawnKillCount(PawnKillCount() + 1);
    OnPawnKillEvent.Invoke(PawnColor(), PawnKillCount());
    SettingManager::Play(AudioType::DEATH_PAWN, 1.0f);
    if (mover) mover->EmojiPin.Show(kCapturerEmoji);
    other->IsDeath = true;
    if (mover && mover->SkullExplosion) mover->SkullExplosion();
    SeatEmoji(PawnColor(), kHappyEmoji);
    other->PawnDeath([this, other] {
        other->EmojiPin.Show(kCapturedEmoji);
        SeatEmoji(other->PawnColor(), kCapturedSeatEmoji);
        isPawnKillTurn = true;
        ++extraTurnCount;
        TurnEnd();
    });
}

void Player::TurnEnd() {
    bool again = false;
    if (PawnMoveCount != 6) {
        // An extra turn earned in this move is used at once.
        again = extraTurnCount > 0;
        --extraTurnCount;
    } else if (sixDiceCount >= kSixLimit) {
        // The forfeited third six: a banked extra turn still gives a roll, and is used by it.
        again = extraTurnCount > 0;
        if (again) --extraTurnCount;
        sixDiceCount = 0;
    } else {
        again = true;
        if (isPawnKillTurn || isPawnWinTurn) sixDiceCount = 0;
    }
    if (activePawns.empty()) again = false; // a roll that moved nothing never gives another roll
    if (!again) {
        SettingManager::Play(AudioType::MISS_DICE, 1.0f);
        sixDiceCount = 0;
        extraTurnCount = 0;
    }
    // Cleared before the call, so that a continuation that starts the next turn at once keeps it.
    std::function<void(bool)> done = std::move(OnPlayerTurnEnd);
    OnPlayerTurnEnd = nullptr;
    CurrentPawn = nullptr;
    moveLead_ = 0;
    if (done) done(again);
}

std::vector<NearbyPawnData> Player::NearbyPawnUpdate(bool isForward, int nearbyLimit) {
    for (Pawn* pawn : currentPawns)
        pawn->NearbyPawnsUpdate();
    return CollectNearby(isForward, nearbyLimit);
}

const std::vector<NearbyPawnData>& Player::NearbyPawnTargets(bool isForward, int nearbyLimit) {
    if (!isForward) {
        for (Pawn* pawn : currentPawns)
            pawn->NearbyPawnsUpdate();
        return CollectNearby(false, nearbyLimit);
    }
    // Each pawn's entries are taken while its fresh list is still at hand.
    Pawn::ForwardNearbyTargets(currentPawns, nearbyLimit, nearbyTargets_);
    return nearbyTargets_;
}

const std::vector<NearbyPawnData>& Player::CollectNearby(bool isForward, int nearbyLimit) {
    nearbyTargets_.clear();
    for (const Pawn* pawn : currentPawns) {
        // Each list is in order of distance, so it ends at the first entry past the limit.
        for (const NearbyPawnData& d : isForward ? pawn->ForwardNearbyPawns : pawn->BackwardNearbyPawns) {
            if (d.Distance > nearbyLimit) break;
            nearbyTargets_.push_back(d);
        }
    }
    return nearbyTargets_;
}

void Player::OnPawnMoveUpdate() {
    long long total = 0, done = 0;
    for (const Pawn* p : allPawns) {
        total += std::max(p->TotalMoveCount, 0);
        done += std::max(p->PointIndex, 0);
    }
    const float value = total > 0 ? float(double(done) * 100.0 / double(total)) : 0.0f;
    // A move reports its progress more than once on the same spot; when nothing is drawn nobody
    // needs to hear the same figure again.
    if (value == m_CompletePercent && engine::World::NothingDrawn()) return;
    SetCompletePercent(value);
}

void Player::ScalePawns(bool active, bool isRemove) {
    for (Pawn* p : allPawns)
        p->ScalePawn(active, isRemove);
}

void Player::GameOver() {
    for (Pawn* p : allPawns)
        p->GameOver();
}

bool Player::RollMoves(int diceNumber) {
    // The same rules as PlayerTurn: the third six in a row moves nothing.
    if (diceNumber == 6 && sixDiceCount + 1 >= kSixLimit) return false;
    GetActivePawns(diceNumber, rollMovers_);
    return !rollMovers_.empty();
}

void Player::ResetPlayer() {
    StopAllCoroutines();
    pendingMove_.Kill();
    moveLead_ = 0;
    for (Pawn* p : allPawns)
        p->ResetPawn();
}

void Player::OnDestroy() {
    pendingMove_.Kill();
    pawnSubscriptions_.Clear();
}

} // namespace Kelvane::GamePlay
