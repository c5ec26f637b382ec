/*
 * Shows the name fields of a team match grouped by team. AddEventListener connects the fields to
 * the menu's handler; UpdateTeamPlayer lays the seats of the current set-up over them and gives
 * each field the colour of its seat, which is how a typed name later finds its player. Without
 * team play the whole panel is hidden.
 */
#include "lobby/ui/TeamNameHolder.h"

#include "board/BoardDataHelper.h"
#include "economy/AssetsManager.h"
#include "lobby/ui/SelectionItemUI.h"

#include <fmt/format.h>

#include <algorithm>

namespace Kelvane::Lobby {

void TeamNameHolder::AddEventListener(const engine::Object* owner,
                                      std::function<void(const SelectionItemInfo&)> handler) {
    int number = 1;
    for (auto& ref : playerNameInputFields) {
        SelectionItemUI* field = ref.Get();
        if (!field) continue;
        field->Setup();
        // Removes the owner's earlier subscription, so calling this again does not report each
        // change twice.
        field->OnValueChanged.Unsubscribe(owner);
        field->OnValueChanged.Subscribe(owner, [handler](SelectionItemInfo info) { handler(info); });
        field->SetNamePlaceholder(fmt::format("Enter Player Name {}", number));
        // Placeholders count within a pair: six fields read 1, 2, 1, 2, 1, 2.
        number = number == 2 ? 1 : number + 1;
    }
}

void TeamNameHolder::UpdateTeamPlayer(const SelectionData& selectionData) {
    if (!selectionData.isTeam) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    auto layout = GamePlay::BoardDataHelper::GetPlayerBoardData(
        selectionData.playerCount, selectionData.pawnColor, selectionData.isTeam);
    if (!layout) return;
    std::vector<GamePlay::BoardData> seats = layout->BoardDatas;
    // Brings team mates next to each other while keeping board order inside a team: seats with
    // groups 0, 1, 0, 1 end up in the order 0, 2, 1, 3.
    std::stable_sort(seats.begin(), seats.end(),
                     [](const GamePlay::BoardData& a, const GamePlay::BoardData& b) {
                         return int(a.playerGroup) < int(b.playerGroup);
                     });
    AssetsManager* assets = AssetsManager::Instance;
    auto pawns = assets ? assets->PawnItemData() : nullptr;
    for (size_t i = 0; i < playerNameInputFields.size(); ++i) {
        SelectionItemUI* field = playerNameInputFields[i].Get();
        if (!field) continue;
        const bool used = i < seats.size();
        field->gameObject().SetActive(used);
        if (!used) continue;
        const PawnColor color = seats[i].pawnColor;
        field->ItemInfo.pawnColor = color;
        if (assets && pawns) field->SetIconSprite(assets->GetPawnIcon(pawns->itemId(), color));
        if (assets) field->SetHolderSprite(assets->GetHolderSprite(color));
    }
    if (engine::GameObject* pair = thirdPair.Get()) pair->SetActive(selectionData.playerCount == 6);
    // The rows of the first two teams show whenever the panel does.
    for (auto& ref : playerNameInputFields)
        if (SelectionItemUI* f = ref.Get())
            if (engine::GameObject* row = f->gameObject().Parent(); row && row != thirdPair.Get())
                row->SetActive(true);
}

} // namespace Kelvane::Lobby
