// The dice source and the battle length table (declared in GameplayHelper.h).
//
// Draws of GetRemoteDiceNumber, in order (r is an integer in [0, 100)):
//   1. c = Range(1, 7)                       the base number
//   2. k = Range(3, 6)                       a six when NotSixDiceCount >= k
//   3. with nearby targets (opponents 1 to 6 points ahead of an unfinished pawn):
//        BATTLE: a target = Range(0, n), then r: below 50 the roll is its distance (returned);
//        other modes: r, and when below 50 a target = Range(0, n): c = its distance
//   4. r, and when below 50 and some unfinished pawn is 1 to 5 points from its final point, one of
//      those distances = Range(0, m): c = that distance (an exact number to bring a pawn home)
//   5. only when the seat is not the favoured colour, there are targets, and c would land on a
//      pawn of the favoured colour: r, and when r <= 50 the roll is one of the other five numbers
//      = Range(0, 5) over the remaining numbers in ascending order.
// A uniform pick from a list is one draw (a shuffled list picked at random is no different).
#include "match/GameplayHelper.h"

#include "match/Pawn.h"
#include "match/Player.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "shell/ConfirmationMenu.h"
#include "shell/ToastMessage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace Kelvane::GamePlay {

namespace {

constexpr int kNearbyTargetRange = 6;
constexpr int kDrySpellMin = 3, kDrySpellMax = 5;
constexpr int kHomeNumberMax = 5;
constexpr int kSteerChance = 50;   // r below this takes a capturing or a home number
constexpr int kProtectChance = 50; // r up to this steers away from a favoured pawn

int Percent() {
    return engine::Random::Range(0, 100);
}

} // namespace

void to_json(nlohmann::json& j, const GameplayHelperData& data) {
    j = nlohmann::json{{"battleMarchData", data.battleMarchData}};
}

void from_json(const nlohmann::json& j, GameplayHelperData& data) {
    if (!j.is_object()) {
        engine::Log::Warn("GameplayHelperData: the content is not an object; keeping the defaults");
        return;
    }
    if (auto it = j.find("battleMarchData"); it != j.end()) from_json(*it, data.battleMarchData);
}

engine::Event<bool> GameplayHelper::ConnectionChanged;

bool GameplayHelper::ConnectionAvailable() {
    const bool connected = ConnectionState ? ConnectionState() : true;
    if (!connected)
        Common::ToastMessage::Show("Internet Not Available ! ",
                                   engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f), 2.0f);
    return connected;
}

void GameplayHelper::Start() {
    connection_ = ConnectionChanged.Subscribe([this](bool connected) { OnConnectionEvent(connected); });
}

void GameplayHelper::OnDestroy() {
    connection_ = {};
}

void GameplayHelper::OnConnectionEvent(bool connected) {
    if (!internetCheckActive) return;
    using Common::ConfirmationMenu;
    if (connected) {
        ConfirmationMenu::HideMessage();
        return;
    }
    ConfirmationMenu::ShowMessage(
        "OFFLINE", "Need Internet Connection to play online.",
        [] {
            ConfirmationMenu::HideMessage();
            if (OpenLobby) OpenLobby();
        },
        [this] {
            ConfirmationMenu::HideMessage();
            OnConnectionEvent(ConnectionState ? ConnectionState() : true);
        },
        "Lobby", "Retry");
}

void GameplayHelper::JSON_LOG() {
    jsonLogData = nlohmann::json(data).dump();
    engine::Log::Info("GameplayHelper: {}", jsonLogData);
}

int GameplayHelper::GetDiceNumber(Player* currentPlayer, PawnColor winColor,
                                  const SelectionData& selectionData) {
    if (selectionData.fairDice) return GetFairDiceNumber();
    return GetRemoteDiceNumber(currentPlayer, winColor, selectionData);
}

int GameplayHelper::GetFairDiceNumber() {
    return engine::Random::Range(1, 7);
}

int GameplayHelper::GetRemoteDiceNumber(Player* currentPlayer, PawnColor winColor,
                                        const SelectionData& selectionData) {
    if (!currentPlayer) {
        engine::Log::Error("GetRemoteDiceNumber: no seat to roll for; a plain roll");
        return engine::Random::Range(1, 7);
    }
    const std::vector<NearbyPawnData>& targets = currentPlayer->NearbyPawnTargets(true, kNearbyTargetRange);

    int c = engine::Random::Range(1, 7);
    const int drySpell = engine::Random::Range(kDrySpellMin, kDrySpellMax + 1);
    if (currentPlayer->NotSixDiceCount >= drySpell) c = 6;

    if (!targets.empty()) {
        if (selectionData.gameMode == GameMode::BATTLE) {
            const int d = targets[size_t(engine::Random::Range(0, int(targets.size())))].Distance;
            if (Percent() < kSteerChance) return d;
        } else if (Percent() < kSteerChance) {
            c = targets[size_t(engine::Random::Range(0, int(targets.size())))].Distance;
        }
    }

    if (Percent() < kSteerChance && !currentPlayer->currentPawns.empty()) {
        // The rolls that bring a pawn home, pawn by pawn; a seat has few pawns, but keep any count.
        std::array<int, 8> few{};
        std::vector<int> many;
        int count = 0;
        for (const Pawn* p : currentPlayer->currentPawns) {
            const int left = p->TotalMoveCount - p->PointIndex;
            if (left < 1 || left > kHomeNumberMax) continue;
            if (count < int(few.size())) {
                few[size_t(count)] = left;
            } else {
                if (many.empty()) many.assign(few.begin(), few.end());
                many.push_back(left);
            }
            ++count;
        }
        if (count > 0) {
            const int pick = engine::Random::Range(0, count);
            c = many.empty() ? few[size_t(pick)] : many[size_t(pick)];
        }
    }

    if (currentPlayer->PawnColor() == winColor || targets.empty()) return c;

    const bool hitsFavoured =
        std::any_of(targets.begin(), targets.end(), [c, winColor](const NearbyPawnData& t) {
            return t.Distance == c && t.Pawn && t.Pawn->PawnColor() == winColor;
        });
    if (hitsFavoured) {
        if (Percent() <= kProtectChance) {
            // Any other face, the five in order.
            const int pick = engine::Random::Range(0, 5) + 1;
            return pick < c ? pick : pick + 1;
        }
    }
    return c;
}

} // namespace Kelvane::GamePlay
