#pragma once
// Plays whole matches headless through the real match code: loads a board scene, lets the virtual
// clock jump from one due thing to the next (a routine, a delayed call, the end of a tween's
// leg) instead of stepping frames, and reports how the match went. Used by the simulation tool,
// its benchmark and the flow tests. Needs a world on a virtual clock (a harness).
#include "match/MatchTypes.h"
#include "match/SelectionData.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine::harness {
class Harness;
}

namespace Kelvane::GamePlay {

class GameplayManager;

class MatchRunner {
public:
    struct Result {
        bool finished = false;     // the match reached its end (game over and reported)
        double virtualSeconds = 0; // game time from the scene load to the end
        int rolls = 0;
        int turns = 0;
        int captures = 0;
        std::array<int, 6> dice{};             // element k: face k + 1
        std::vector<int> rankingSeats;         // seat indices (turn order) by final rank
        std::vector<PawnColor> rankingColours; // their colours
        int ticks = 0;                         // world frames it took
    };

    explicit MatchRunner(engine::harness::Harness& harness);
    ~MatchRunner();

    // Every seat played by the computer (true), or as the match kind says (false).
    bool allComputer = true;
    // Longest match in game seconds before it counts as unfinished. A six-seat online classic match
    // averages almost three hours of game time and one in thirty runs past four, so the limit sits
    // well beyond the longest real match; a stuck one still costs little, as the clock jumps.
    double timeoutSeconds = 16 * 3600;
    // Called once the seats exist, before the first turn (tools and tests adjust seats here).
    std::function<void(GameplayManager&)> onStarted;

    Result Play(std::shared_ptr<SelectionData> selectionData);

    // One step of the virtual clock to the next thing that is due (at most maxStep seconds).
    // Returns the step taken.
    static double Advance(engine::harness::Harness& harness, double maxStep);
    // Seconds until the next tween event: a delay ending, a leg of a tween ending; +inf for none.
    static double NextTweenEvent();

private:
    void UnloadMatch();
    engine::harness::Harness& harness_;
};

} // namespace Kelvane::GamePlay
