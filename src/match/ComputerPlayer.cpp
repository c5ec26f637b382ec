// The computer player: which of a seat's movable pawns the computer moves with the roll
// PawnMoveCount. A fixed priority list over categories of pawns with a few coin flips and no
// look-ahead; it only chooses, the move and its capture follow the seat's rules.
//
// Draws (engine::Random, in this order, each only where it applies):
//   QUICK: r in [0, 100) - below 81 the most advanced pawn moves;
//   BATTLE: r - below 81 a random pawn that can capture moves (one more draw for the member);
//   rule 2 (house pawn, roll 6): r - below 50 a random house pawn comes out (plus its draw);
//   rule 3: one draw for the random capturing pawn; rule 8: r - from 80 the most advanced moves.
#include "match/ComputerLevel.h"
#include "match/Pawn.h"
#include "match/Player.h"
#include "match/Point.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace Kelvane::GamePlay {

namespace {

// Chances in percent.
constexpr int kQuickAdvanceChance = 81;
constexpr int kBattleCaptureChance = 81;
constexpr int kLeaveHouseChance = 50;
constexpr int kMostAdvancedFrom = 80;
// A pawn this close to its final point counts as nearly done.
constexpr int kBestDistance = 20;

int Percent() {
    return engine::Random::Range(0, 100);
}

Pawn* RandomMember(const std::vector<Pawn*>& list) {
    if (list.empty()) return nullptr;
    return list[size_t(engine::Random::Range(0, int(list.size())))];
}

// The first pawn with the highest PointIndex (a stable sort by index, descending, then the first).
Pawn* MostAdvanced(const std::vector<Pawn*>& list) {
    Pawn* best = nullptr;
    for (Pawn* p : list)
        if (!best || p->PointIndex > best->PointIndex) best = p;
    return best;
}

bool CanCapture(const Player& seat, const Pawn& pawn) {
    const Point* target = pawn.GetMovePoint(seat.PawnMoveCount);
    return target && target->GetKillablePawn(seat.PawnColor()) != nullptr;
}

} // namespace

Pawn* Player::GetAiSelectedPawn(const std::vector<Pawn*>& candidates) {
    switch (computerLevel) {
    case ComputerLevel::HARD:
        ClearAiLists();
        return ChooseLookAheadPawn(*this, candidates);
    case ComputerLevel::EASY:
        // One draw decides whether this move is careless; a careless move is any movable pawn.
        if (Percent() < kEasyCarelessChance) {
            ClearAiLists();
            return RandomMember(candidates);
        }
        break;
    case ComputerLevel::NORMAL:
        break;
    }
    return GetRulesSelectedPawn(candidates);
}

void Player::ClearAiLists() {
    for (auto* list : {&killersPawns, &flowersPawns, &unsafePawns, &deathPawns, &unsafeFlowerPawns,
                       &winnerPawns, &bestPawns})
        list->clear();
    Pawn::LetGo(currentPawns);
}

Pawn* Player::GetRulesSelectedPawn(const std::vector<Pawn*>& candidates) {
    ClearAiLists();

    if (isQuickMode && Percent() < kQuickAdvanceChance) return MostAdvanced(candidates);
    if (isBattleMode && Percent() < kBattleCaptureChance) {
        for (Pawn* p : candidates)
            if (CanCapture(*this, *p)) killersPawns.push_back(p);
        if (!killersPawns.empty()) return RandomMember(killersPawns);
    }
    if (candidates.empty()) return nullptr;

    killersPawns.clear();
    const int roll = PawnMoveCount;
    for (Pawn* p : candidates) {
        if (CanCapture(*this, *p)) killersPawns.push_back(p);
        const bool flower = std::any_of(p->ForwardNearbyPawns.begin(), p->ForwardNearbyPawns.end(),
                                        [roll](const NearbyPawnData& d) { return d.Distance >= roll; });
        const Point* at = p->currentPoint.Get();
        const PointType type = at ? at->PointType() : PointType::NONE;
        const bool unsafe = at && type == PointType::NONE;
        if (flower) flowersPawns.push_back(p);
        if (unsafe) unsafePawns.push_back(p);
        // In both lists: noted as it is seen, which is flowersPawns order.
        if (flower && unsafe) unsafeFlowerPawns.push_back(p);
        if (p->PointIndex < 0) deathPawns.push_back(p);
        const int left = p->TotalMoveCount - p->PointIndex;
        if (left <= roll) winnerPawns.push_back(p);
        if (type != PointType::HOME && left <= kBestDistance) bestPawns.push_back(p);
    }

    if (isQuickMode && !winnerPawns.empty()) return MostAdvanced(winnerPawns);
    if (!deathPawns.empty() && roll == 6 && Percent() < kLeaveHouseChance) return RandomMember(deathPawns);
    if (!killersPawns.empty()) return RandomMember(killersPawns);
    if (!winnerPawns.empty()) return MostAdvanced(winnerPawns);
    if (!flowersPawns.empty()) {
        if (!unsafeFlowerPawns.empty()) return MostAdvanced(unsafeFlowerPawns);
        if (unsafePawns.empty()) return MostAdvanced(flowersPawns);
        return MostAdvanced(unsafePawns);
    }
    if (!unsafePawns.empty()) return MostAdvanced(unsafePawns);
    if (!bestPawns.empty()) return MostAdvanced(bestPawns);
    if (!isQuickMode) {
        // The ends of the candidates stably sorted by PointIndex: the first of the least advanced,
        // or the last of the most advanced.
        Pawn* least = candidates.front();
        Pawn* most = candidates.front();
        for (Pawn* p : candidates) {
            if (p->PointIndex < least->PointIndex) least = p;
            if (p->PointIndex >= most->PointIndex) most = p;
        }
        return Percent() >= kMostAdvancedFrom ? most : least;
    }
    return MostAdvanced(candidates);
}

} // namespace Kelvane::GamePlay
