/*
 * Builds a board with seats and pawns on a virtual-clock harness and plays turns on it. The
 * constructor sets up the harness, the board and a Player with pawns for each layout colour found
 * on the board, and hooks recorders to sounds, emoji and events. PlayTurn starts a turn, taps a
 * pawn if a human has to choose, and runs the clock until a callback reports the end. PlayScript
 * repeats this with a cursor into order_, which lasts between calls, so seats that finished in one
 * script stay out of the next.
 */
#include "MatchFixture.h"

#include "board/BoardDataHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "shell/SettingManager.h"

#include <algorithm>
#include <fmt/format.h>

namespace Kelvane::GamePlay::testing {

using Common::AudioType;
using Common::SettingManager;

MatchFixture::MatchFixture(Options options) : options_(std::move(options)) {
    engine::harness::Harness::Options ho;
    ho.fastForward = options_.fastForward;
    ho.frameSeconds = options_.frameSeconds;
    // Has to exist before the board and the game objects below are created.
    harness_ = std::make_unique<engine::harness::Harness>(ho);

    // This hook and the emoji hook are global and capture this, so keep one fixture alive at a
    // time; the destructor resets both.
    SettingManager::SetPlayBackend([this](AudioType type, float) { sounds.push_back(type); });
    Player::ShowSeatEmoji = [this](PawnColor color, const std::vector<EmojiSystem::EmojiType>& types) {
        seatEmoji.emplace_back(color, types);
    };

    board_ = BoardBuilder::Build(options_.boardType);
    const bool isBattle = options_.gameMode == GameMode::BATTLE;
    board_.SetupBoard(isBattle);
    // Without a layout for this count, colour and team setting, layout_ stays empty and the
    // fixture has no seats.
    if (auto layout =
            BoardDataHelper::GetPlayerBoardData(options_.playerCount, options_.pawnColor, options_.isTeam))
        layout_ = layout->BoardDatas;

    engine::GameObject* holder = engine::GameObject::Create("Players");
    for (size_t i = 0; i < layout_.size(); ++i) {
        const BoardData& bd = layout_[i];
        PointData* pd = board_.GetPointData(bd.pawnColor);
        // A colour the board lacks is skipped. PlayerIndex and options_.ai go by the place in the
        // layout, while seats_, pawns_ and order_ share their own gapless numbering.
        if (!pd) continue;
        Player* seat = engine::GameObject::Create("Player", holder)->AddComponent<Player>();
        seat->PlayerIndex = int(i);
        seat->isQuickMode = options_.gameMode == GameMode::QUICK;
        seat->isBattleMode = isBattle;
        // Seats past the end of the list get the default too: {false, false} with four seats makes
        // 0 and 1 human, 2 and 3 computer.
        const bool ai = i < options_.ai.size() ? bool(options_.ai[i]) : i != 0;
        seat->SetAI(ai);
        std::vector<Pawn*> pawns;
        // The board's house squares cap the pawn count, as each pawn needs its own.
        for (int k = 0; k < options_.pawnCount && k < int(pd->DeathPoints.size()); ++k) {
            Pawn* pawn = engine::GameObject::Create("Pawn")->AddComponent<Pawn>();
            pawn->Setup(&board_.pawnHolder->transform(), board_.PawnScaleSize);
            pawn->Init(k, bd.pawnColor, engine::Sprite{}, pd->DeathPoints[size_t(k)], pd->MovePoints);
            pawn->playerGroup = bd.playerGroup;
            pawn->isBattleMode = isBattle;
            pawn->hintActive = options_.hintActive;
            pawn->hintColor = engine::Color(0.2f, 0.4f, 0.9f, 1.0f);
            pawns.push_back(pawn);
        }
        seat->Init(bd.playerPosition, bd.pawnColor, pawns);
        seat->SetPlayerGroup(bd.playerGroup);
        subscriptions_ +=
            seat->OnPawnKillEvent.Subscribe([this](PawnColor c, int n) { killEvents.emplace_back(c, n); });
        subscriptions_ +=
            seat->OnPlayerPawnWinner.Subscribe([this](PawnColor c) { homeEvents.push_back(c); });
        seats_.push_back(seat);
        pawns_.push_back(pawns);
        order_.push_back(int(seats_.size()) - 1);
    }
    // Starting positions of the modes that do not start in the house.
    const int out = isBattle ? options_.pawnCount : options_.gameMode == GameMode::QUICK ? 2 : 0;
    for (Player* seat : seats_)
        for (int k = 0; k < out && k < int(seat->currentPawns.size()); ++k)
            seat->currentPawns[size_t(k)]->ForceMove(0);
    harness_->Step(); // points and pawns start
}

MatchFixture::~MatchFixture() {
    SettingManager::SetPlayBackend({});
    Player::ShowSeatEmoji = nullptr;
    // Unsubscribes while the harness is still up, as the handlers write into this fixture's lists.
    subscriptions_.Clear();
    harness_.reset();
}

int MatchFixture::SeatOf(PawnColor color) const {
    for (size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i]->PawnColor() == color) return int(i);
    return -1;
}

int MatchFixture::Count(AudioType type) const {
    return int(std::count(sounds.begin(), sounds.end(), type));
}

void MatchFixture::Place(int seat, int pawn, int pointIndex) {
    PawnOf(seat, pawn).ForceMove(pointIndex);
}

// Reads pawns_, which keeps its full set, rather than the seat's currentPawns, which shrinks, so
// positions in the result stay fixed.
std::vector<int> MatchFixture::Indices(int seat) {
    std::vector<int> out;
    for (Pawn* p : pawns_[size_t(seat)])
        out.push_back(p->PointIndex);
    return out;
}

MatchFixture::TurnResult MatchFixture::PlayTurn(int seat, int dice, int pick, double timeout) {
    TurnResult result;
    Player& p = Seat(seat);
    p.NearbyPawnUpdate(true, 6);
    bool ended = false, again = false;
    const double start = engine::Time::timeAsDouble();
    double endedAt = start;
    // The callback may run inside PlayerTurn itself, which is why ended is tested right after. It
    // captures locals by reference, so each return before it has fired must clear OnPlayerTurnEnd.
    p.PlayerTurn(dice, [&](bool a) {
        ended = true;
        again = a;
        endedAt = engine::Time::timeAsDouble();
    });
    // Pawns can be listed without accepting input, so a tap is due only if at least one really
    // does.
    if (!ended && !p.AI() && !p.inputActivePawns.empty() &&
        std::any_of(p.inputActivePawns.begin(), p.inputActivePawns.end(),
                    [](Pawn* q) { return q->InputActive(); })) {
        result.offered = p.inputActivePawns;
        // pick is an index into the seat's full pawn list, not into offered: with four pawns, 0 to
        // 3 pass this check, and InputActive decides the rest.
        if (pick < 0 || pick >= int(pawns_[size_t(seat)].size())) {
            result.failure = fmt::format("seat {} was offered {} pawns and no pawn to tap was given", seat,
                                            result.offered.size());
            // Withdraws the offer, so a failed turn leaves no pawn waiting for a tap.
            for (Pawn* q : p.currentPawns)
                q->SetInputActive(false, 0);
            p.OnPlayerTurnEnd = nullptr;
            return result;
        }
        Pawn& chosen = PawnOf(seat, pick);
        if (!chosen.InputActive()) {
            result.failure = fmt::format("pawn {} of seat {} was not offered", pick, seat);
            for (Pawn* q : p.currentPawns)
                q->SetInputActive(false, 0);
            p.OnPlayerTurnEnd = nullptr;
            return result;
        }
        chosen.Tap();
    }
    auto wait = harness_->RunUntil([&] { return ended; }, timeout, "the end of the turn");
    if (!wait) {
        result.failure = wait.message;
        p.OnPlayerTurnEnd = nullptr; // it refers to this call's locals
        return result;
    }
    result.ended = true;
    result.again = again;
    // Uses the time noted in the callback, so neither the rest of the last frame nor the pause
    // below counts.
    result.seconds = endedAt - start;
    harness_->RunFor(0.3); // the pause between turns
    return result;
}

// Relies on currentPawns losing a pawn when it gets home: QUICK is finished at one missing, the
// other modes at none left.
bool MatchFixture::Finished(int seat) {
    Player& p = Seat(seat);
    if (options_.gameMode == GameMode::QUICK) return int(p.currentPawns.size()) < options_.pawnCount;
    return p.currentPawns.empty();
}

std::vector<MatchFixture::Played> MatchFixture::PlayScript(int seat, const std::vector<Roll>& rolls) {
    std::vector<Played> played;
    auto pos = std::find(order_.begin(), order_.end(), seat);
    // A seat that is no longer in order_ starts the script at the front of the order.
    size_t cursor = pos == order_.end() ? 0 : size_t(pos - order_.begin());
    for (const Roll& roll : rolls) {
        if (order_.empty()) break;
        const int current = order_[cursor];
        TurnResult t = PlayTurn(current, roll.dice, roll.pick);
        if (!t.ended) {
            // Each ended turn adds one entry, so played.size() is the failing roll's index,
            // counted from 0. The cursor stays, making this seat the next one.
            scriptFailure = fmt::format("roll {} of seat {}: {}", played.size(), current, t.failure);
            break;
        }
        played.push_back({current, Seat(current).PawnColor(), roll.dice, t.again});
        if (t.again && !Finished(current)) continue;
        if (Finished(current)) {
            // Erasing moves the following seat into the cursor's place, so the cursor does not
            // advance. Only the last place needs the wrap: in {0, 1, 2, 3} seat 3 leaves at cursor
            // 3, and 3 % 3 = 0.
            order_.erase(order_.begin() + long(cursor));
            if (order_.empty()) break;
            cursor %= order_.size();
        } else {
            cursor = (cursor + 1) % order_.size();
        }
    }
    nextSeat_ = order_.empty() ? -1 : order_[cursor];
    return played;
}

} // namespace Kelvane::GamePlay::testing
