#pragma once
// How strongly a computer seat plays. NORMAL is the classic priority-list player; EASY makes a
// careless move now and then; HARD weighs every legal move against what the dice can do next.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane::GamePlay {

class Pawn;
class Player;

enum class ComputerLevel : int32_t { EASY = 0, NORMAL = 1, HARD = 2 };

// "EASY", "NORMAL", "HARD"; anything else reads as NORMAL (and ok, when given, turns false).
std::string ToString(ComputerLevel level);
ComputerLevel ParseComputerLevel(std::string_view name, bool* ok = nullptr);

// Chance in percent that an easy seat ignores the rules and moves any movable pawn.
inline constexpr int kEasyCarelessChance = 35;

// The look-ahead choice of a hard seat among its movable pawns for the roll seat.PawnMoveCount.
// Draws nothing from the random generator; ties keep candidate order.
Pawn* ChooseLookAheadPawn(const Player& seat, const std::vector<Pawn*>& candidates);

// The score the look-ahead gives moving pawn with the roll (higher is better); exposed for tests
// and tuning.
double ScoreLookAheadMove(const Player& seat, const Pawn& pawn, int roll);

} // namespace Kelvane::GamePlay
