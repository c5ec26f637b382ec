// The hard computer player. For each movable pawn it scores the position after the move: the
// progress made, a capture and what the victim loses, a pawn brought home or into its home column,
// and, over the numbers every opponent may roll before our next turn, the chance that the moved
// pawn (or a pawn it leaves alone) is captured, weighed by what that pawn has travelled. The best
// score wins; ties keep the order of the candidates.
#include "match/ComputerLevel.h"

#include "match/Pawn.h"
#include "match/Player.h"
#include "match/Point.h"
#include "platform/core/EnumNames.h"

#include <algorithm>
#include <array>
#include <optional>

namespace Kelvane::GamePlay {

namespace {

// Weights, tuned by self-play against the classic player.
constexpr double kEnterValue = 15.0;     // bringing a pawn out of the house
constexpr double kStepValue = 1.0;       // per point travelled
constexpr double kHomeArrival = 28.0;    // a pawn reaches its final point
constexpr double kHomeColumnEntry = 7.0; // out of reach for good
constexpr double kCaptureValue = 22.0;   // a capture (plus the victim's travelled distance)
constexpr double kVictimProgress = 0.6;  // per point the victim had travelled
constexpr double kRiskWeight = 1.15;     // multiplies the expected loss of a captured pawn
constexpr double kReentryCost = 8.0;     // a captured pawn must wait for a six again
constexpr double kBonusTurn = 4.0;       // a capture or an arrival rolls again
constexpr double kThreatValue = 0.25;    // per opponent in reach after the move, times its value
constexpr int kDiceFaces = 6;

bool SameTeam(const Player& seat, const Pawn& other) {
    return seat.PlayerGroup() != PlayerGroup::NONE && other.playerGroup == seat.PlayerGroup();
}

struct Opponent {
    const Pawn* pawn;
    PawnColor color;
};

// Opponent pawns on the track, found along the seat's own path (which runs over the whole shared
// track), each once.
std::vector<Opponent> OpponentsOnTrack(const Player& seat) {
    std::vector<Opponent> out;
    if (seat.allPawns.empty()) return out;
    const Pawn* any = seat.allPawns.front();
    for (const Point* point : any->MovePoints) {
        if (!point) continue;
        for (const Pawn* p : point->Pawns()) {
            if (p->PawnColor() == seat.PawnColor() || SameTeam(seat, *p)) continue;
            if (p->IsDeath || p->PointIndex < 0) continue;
            if (std::none_of(out.begin(), out.end(), [p](const Opponent& o) { return o.pawn == p; }))
                out.push_back({p, p->PawnColor()});
        }
    }
    return out;
}

// The numbers (1 to 6) with which pawn reaches point in one move, as a bit set.
unsigned ReachMask(const Pawn& pawn, const Point* point) {
    unsigned mask = 0;
    for (int k = 1; k <= kDiceFaces; ++k) {
        const int index = pawn.PointIndex + k;
        if (index > pawn.TotalMoveCount || index >= int(pawn.MovePoints.size())) break;
        if (pawn.MovePoints[size_t(index)] == point) mask |= 1u << k;
    }
    return mask;
}

int Bits(unsigned mask) {
    int n = 0;
    for (; mask; mask &= mask - 1)
        ++n;
    return n;
}

// The chance that a lone pawn of ours on point is captured before our next roll: each opposing
// seat rolls once; it hits when its number is one that brings one of its pawns there.
double CaptureRisk(const std::vector<Opponent>& opponents, const Point* point, const Pawn* ignore) {
    if (!point || point->PointType() != PointType::NONE) return 0.0;
    std::array<unsigned, 8> seatMasks{}; // by colour value
    for (const Opponent& o : opponents) {
        if (o.pawn == ignore) continue;
        const int c = std::clamp(int(o.color), 0, 7);
        seatMasks[size_t(c)] |= ReachMask(*o.pawn, point);
    }
    double safe = 1.0;
    for (unsigned m : seatMasks)
        if (m) safe *= 1.0 - double(Bits(m)) / kDiceFaces;
    return 1.0 - safe;
}

// What a pawn has at stake when it stands at index on its path.
double PawnValue(int index) {
    return kReentryCost + std::max(0, index) * kStepValue;
}

} // namespace

namespace {
constexpr engine::EnumName<ComputerLevel> kComputerLevelNames[] = {
    {ComputerLevel::EASY, "EASY"}, {ComputerLevel::NORMAL, "NORMAL"}, {ComputerLevel::HARD, "HARD"}};
constexpr engine::EnumNames<ComputerLevel> kComputerLevels{kComputerLevelNames, ComputerLevel::NORMAL};
} // namespace

std::string ToString(ComputerLevel level) {
    return kComputerLevels.ToString(level);
}

ComputerLevel ParseComputerLevel(std::string_view name, bool* ok) {
    std::optional<ComputerLevel> level = kComputerLevels.Find(name);
    if (ok) *ok = level.has_value();
    return level.value_or(ComputerLevel::NORMAL);
}

double ScoreLookAheadMove(const Player& seat, const Pawn& pawn, int roll) {
    const bool inHouse = pawn.PointIndex < 0;
    const int from = pawn.PointIndex;
    const int to = inHouse ? 0 : from + roll;
    if (pawn.MovePoints.empty() || to > pawn.TotalMoveCount || to >= int(pawn.MovePoints.size()))
        return -1e9; // not a legal move; never chosen over one that is
    const Point* origin = inHouse ? nullptr : pawn.currentPoint.Get();
    const Point* target = pawn.MovePoints[size_t(to)];
    const std::vector<Opponent> opponents = OpponentsOnTrack(seat);

    double score = inHouse ? kEnterValue : roll * kStepValue;

    const bool arrives = !seat.isBattleMode && to == pawn.TotalMoveCount;
    if (arrives) score += kHomeArrival + kBonusTurn;

    // A capture: the target holds exactly one pawn of another seat (two make a block) on an
    // ordinary point.
    const Pawn* victim = nullptr;
    if (target && target->PointType() == PointType::NONE && target->Pawns().size() == 1) {
        const Pawn* other = target->Pawns().front();
        if (other != &pawn && other->PawnColor() != seat.PawnColor() && !SameTeam(seat, *other))
            victim = other;
    }
    if (victim) score += kCaptureValue + kBonusTurn + kVictimProgress * std::max(0, victim->PointIndex);

    const bool wasSafe = !origin || origin->PointType() != PointType::NONE;
    const bool entersColumn = target && target->PointType() == PointType::HOME && !wasSafe;
    if (entersColumn) score += kHomeColumnEntry;

    // Risk after the move: alone on an ordinary point (no block, the victim gone).
    if (!arrives && target) {
        const size_t others = target->Pawns().size() - (victim ? 1 : 0);
        const bool alone = others == 0;
        if (alone) score -= kRiskWeight * CaptureRisk(opponents, target, victim) * PawnValue(to);
        // Opponents standing alone on ordinary points one to six ahead of the target, that were
        // not in reach before the move: a chance to capture on the next roll.
        for (const Opponent& o : opponents) {
            if (o.pawn == victim) continue;
            const Point* at = o.pawn->currentPoint.Get();
            if (!at || at->PointType() != PointType::NONE || at->Pawns().size() != 1) continue;
            if (!inHouse && ReachMask(pawn, at) != 0) continue;
            for (int k = 1; k <= kDiceFaces; ++k) {
                const int i = to + k;
                if (i > pawn.TotalMoveCount || i >= int(pawn.MovePoints.size())) break;
                if (pawn.MovePoints[size_t(i)] == at) {
                    score += kThreatValue * PawnValue(o.pawn->PointIndex) / kDiceFaces;
                    break;
                }
            }
        }
    }

    // Risk removed by leaving the origin, and risk put on a pawn of ours left alone there.
    if (origin && origin->PointType() == PointType::NONE) {
        const auto& there = origin->Pawns();
        if (there.size() == 1)
            score += kRiskWeight * CaptureRisk(opponents, origin, nullptr) * PawnValue(from);
        if (there.size() == 2) {
            const Pawn* mate = there[0] == &pawn ? there[1] : there[0];
            if (mate->PawnColor() == seat.PawnColor() || SameTeam(seat, *mate))
                score -= kRiskWeight * CaptureRisk(opponents, origin, nullptr) * PawnValue(mate->PointIndex);
        }
    }
    return score;
}

Pawn* ChooseLookAheadPawn(const Player& seat, const std::vector<Pawn*>& candidates) {
    Pawn* best = nullptr;
    double bestScore = 0;
    for (Pawn* p : candidates) {
        const double s = ScoreLookAheadMove(seat, *p, seat.PawnMoveCount);
        if (!best || s > bestScore) {
            best = p;
            bestScore = s;
        }
    }
    return best;
}

} // namespace Kelvane::GamePlay
