#pragma once
// A headless match table for the rules: a board of any kind with its seats and pawns, built the
// way the match sets a match up, and turns played on the virtual clock.
//
//   MatchFixture f({.boardType = BoardType::FOUR_PLAYER, .playerCount = 4});
//   f.Place(0, 0, 10);                       // seat 0, pawn 0 on point 10 of its path
//   auto t = f.PlayTurn(0, 6, 1);            // seat 0 rolls 6; taps pawn 1 if pawns are offered
//   EXPECT_TRUE(t.again);
//
// Seats are in turn order (the layout of the seat count and colour). Seat 0 is human unless told
// otherwise; the others are played by the computer (as in a match against the computer).
// Sounds, analytics-free events and emoji are recorded.
#include "board/BoardBuilder.h"
#include "match/BoardData.h"
#include "match/EmojiType.h"
#include "match/MatchTypes.h"
#include "match/Pawn.h"
#include "match/Player.h"
#include "match/Point.h"
#include "platform/testing/Harness.h"
#include "shell/AudioType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kelvane::GamePlay::testing {

class MatchFixture {
public:
    struct Options {
        BoardType boardType = BoardType::FOUR_PLAYER;
        int playerCount = 4;
        PawnColor pawnColor = PawnColor::RED;
        bool isTeam = false;
        GameMode gameMode = GameMode::CLASSIC;
        int pawnCount = 4;
        // Which seats the computer plays; empty: every seat but seat 0.
        std::vector<bool> ai;
        bool fastForward = true;
        // Frame length of the virtual clock; short frames show chained durations nearly exactly.
        double frameSeconds = 1.0 / 60.0;
        bool hintActive = false;
    };

    struct TurnResult {
        bool ended = false;         // the seat reported the end of its turn
        bool again = false;         // and rolls again
        std::vector<Pawn*> offered; // pawns offered to the human (empty: none, or moved by itself)
        double seconds = 0;         // virtual time from the roll to the end of the turn
        std::string failure;        // why it did not end
    };

    // One scripted roll: the dice number and, for a human seat offered several pawns, the pawn to tap.
    struct Roll {
        int dice = 1;
        int pick = -1;
    };
    // What one scripted roll did.
    struct Played {
        int seat = -1;
        PawnColor color = PawnColor::NONE;
        int dice = 0;
        bool again = false;
    };

    explicit MatchFixture(Options options);
    ~MatchFixture();

    engine::harness::Harness& harness() { return *harness_; }
    BuiltBoard& board() { return board_; }
    const Options& options() const { return options_; }
    int SeatCount() const { return int(seats_.size()); }
    Player& Seat(int seat) { return *seats_[size_t(seat)]; }
    Pawn& PawnOf(int seat, int pawn) { return *pawns_[size_t(seat)][size_t(pawn)]; }
    int SeatOf(PawnColor color) const;
    const std::vector<BoardData>& Layout() const { return layout_; }

    // Places a pawn without animation (-1: into its house).
    void Place(int seat, int pawn, int pointIndex);
    // The path indices of a seat's pawns, in pawn order.
    std::vector<int> Indices(int seat);

    // Plays one turn of a seat with that dice number, as the match does after the dice settled
    // (the seat's nearby lists are refreshed first, as the dice source does), taps `pick` when
    // the human is offered pawns, waits on the virtual clock until the seat reports the turn's
    // end, then the 0.3 s pause the match keeps between turns.
    TurnResult PlayTurn(int seat, int dice, int pick = -1, double timeout = 60);

    // Plays rolls in turn order from `seat`, as the match's turn loop does: a seat that rolls again
    // keeps the dice unless it has finished (all pawns home; in QUICK its first pawn), finished
    // seats leave the order. Stops at the first turn that does not end (recorded as a failure).
    std::vector<Played> PlayScript(int seat, const std::vector<Roll>& rolls);
    // The seat to roll next after PlayScript (or -1 when none is left).
    int NextSeat() const { return nextSeat_; }
    // Whether a seat has finished by the match's rule.
    bool Finished(int seat);

    // Recorded effects.
    std::vector<Common::AudioType> sounds;
    std::vector<std::pair<PawnColor, int>> killEvents; // OnPawnKillEvent after set-up
    std::vector<PawnColor> homeEvents;                 // OnPlayerPawnWinner
    std::vector<std::pair<PawnColor, std::vector<EmojiSystem::EmojiType>>> seatEmoji;
    std::string scriptFailure;
    int Count(Common::AudioType type) const;

private:
    Options options_;
    std::unique_ptr<engine::harness::Harness> harness_;
    BuiltBoard board_;
    std::vector<BoardData> layout_;
    std::vector<Player*> seats_;
    std::vector<std::vector<Pawn*>> pawns_;
    std::vector<int> order_; // seats still playing
    int nextSeat_ = 0;
    engine::SubscriptionBag subscriptions_;
};

} // namespace Kelvane::GamePlay::testing
