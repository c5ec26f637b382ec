/*
 * Steps through a fee table and works out what the chosen fee pays at each finishing place. Setup,
 * SetPlayer, SetTeamPlayer and the two buttons change part of the input and then run
 * UpdateEntryFree, which recounts the prizes, animates both texts and reports through
 * OnAmountChanged. Nothing is recomputed or reported until there is a fee table, at least two
 * players and an object active in the hierarchy.
 */
#include "lobby/ui/SelectionEntryFee.h"

#include "economy/KMBFormat.h"
#include "lobby/PrizeTable.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ToastMessage.h"

#include <fmt/format.h>

namespace Kelvane::Lobby {

namespace {
const engine::Color kToastYellow{1, 0.92156863f, 0.015686275f, 1};
}

void SelectionEntryFee::Wire() {
    if (wired_) return;
    wired_ = true;
    engine::Ref<SelectionEntryFee> self = this;
    if (auto* plus = plusButton.Get()) {
        plus->onClick.RemoveAllListeners();
        plus->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->AddEntryFee(true);
        });
    }
    if (auto* minus = minusButton.Get()) {
        minus->onClick.RemoveAllListeners();
        minus->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->AddEntryFee(false);
        });
    }
}

// The seat count passed here is ignored: SetPlayer is what sets totalPlayerCount, so it has to be
// called too before a fee can be shown.
void SelectionEntryFee::Setup(const EntityFeeData& data, int /*playerCount*/, bool isTeam) {
    entityFeeData = data;
    isTeamPlayer = isTeam;
    UpdateEntryFree();
}

void SelectionEntryFee::SetPlayer(int playerCount) {
    totalPlayerCount = playerCount;
    UpdateEntryFree();
}

void SelectionEntryFee::SetTeamPlayer(bool isTeam) {
    isTeamPlayer = isTeam;
    UpdateEntryFree();
}

// The index stops at both ends of the table rather than wrapping; with an empty table last is -1,
// so plus does nothing.
void SelectionEntryFee::AddEntryFee(bool add) {
    const int last = int(entityFeeData.entityFees.size()) - 1;
    if (add && entryFeeIndex < last) ++entryFeeIndex;
    if (!add && entryFeeIndex > 0) --entryFeeIndex;
    UpdateEntryFree();
}

void SelectionEntryFee::SetActive(bool active) {
    gameObject().SetActive(active);
}

void SelectionEntryFee::UpdateEntryFree() {
    if (entityFeeData.entityFees.empty() || totalPlayerCount <= 1 || !gameObject().activeInHierarchy())
        return;
    if (entryFeeIndex >= 0 && entryFeeIndex < int(entityFeeData.entityFees.size()))
        currentEntryFree = entityFeeData.entityFees[size_t(entryFeeIndex)];
    // Read before winners is refilled below, so the prize counts on from the figure last worked
    // out; the first time it counts up from 0.
    const int oldPrize = winners.size() > 1 ? winners[0] : 0;

    if (engine::ui::Text* fee = entryFeeText.Get()) {
        fee->SetText(KMBFormat::ToKMBString(currentEntryFree));
        engine::Ref<engine::ui::Text> ref = fee;
        engine::tween::Kill(fee);
        engine::tween::Int(previousEntryFee, currentEntryFree, kCountDuration, [ref](int v) {
            if (auto* t = ref.Get()) t->SetText(KMBFormat::ToKMBString(v));
        }).SetTarget(fee);
    }
    previousEntryFee = currentEntryFree;

    const std::vector<int> rule =
        GetWinnerAmountList(totalPlayerCount, currentEntryFree * totalPlayerCount, isTeamPlayer);
    // One entry per player, with 0 for places the rule does not pay: 4 players at a fee of 500
    // pass 2000 as the total, and a rule of two entries leaves winners[2] and winners[3] at 0.
    winners.assign(size_t(totalPlayerCount), 0);
    for (size_t i = 0; i < winners.size() && i < rule.size(); ++i)
        winners[i] = rule[i];

    if (winners.size() > 1)
        if (engine::ui::Text* prize = winnerText.Get()) {
            engine::Ref<engine::ui::Text> ref = prize;
            engine::tween::Kill(prize);
            engine::tween::Int(oldPrize, winners[0], kCountDuration, [ref](int v) {
                if (auto* t = ref.Get()) t->SetText(KMBFormat::ToKMBString(v));
            }).SetTarget(prize);
        }

    const bool enough = IsEnoughCoins();
    if (engine::ui::Text* fee = entryFeeText.Get())
        fee->SetColor(enough ? engine::Color::White() : notEnoughFeeColor);
    OnAmountChanged.Invoke(currentEntryFree, winners);
    if (!enough) Common::ToastMessage::Show("Not Enough Coins", kToastYellow, 1);
}

std::vector<int> SelectionEntryFee::GetWinnerAmountList(int playerCount, int totalWinAmount, bool isTeam) {
    return PrizeTable::GetWinnerAmountList(playerCount, totalWinAmount, isTeam);
}

} // namespace Kelvane::Lobby
