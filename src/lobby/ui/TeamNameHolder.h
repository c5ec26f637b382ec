#pragma once
// The pass-and-play name fields of a team match, laid out in pairs: two players a team.
#include "match/SelectionData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <functional>
#include <vector>

namespace Kelvane::Lobby {

class SelectionItemUI;
struct SelectionItemInfo;

class TeamNameHolder : public engine::Component {
public:
    std::vector<engine::Ref<SelectionItemUI>> playerNameInputFields;
    engine::Ref<engine::GameObject> thirdPair; // the last pair, shown for six players only

    void AddEventListener(const engine::Object* owner, std::function<void(const SelectionItemInfo&)> handler);
    void UpdateTeamPlayer(const SelectionData& selectionData);
};

} // namespace Kelvane::Lobby
