#pragma once
// The seat-edit switch: shows an edit button on every seat panel instead of its content. The edit
// itself is not part of the game yet; a press is logged.
#include "platform/core/Component.h"

namespace Kelvane::GamePlay {

class PlayerUI;
class IBoardManager;

class PlayerModifyManager : public engine::Component {
public:
    bool isModifyActive = false;
    IBoardManager* boardManager = nullptr; // the board whose panels are switched

    void ModifyButtonLicked();
    void OnPlayerModifyAction(PlayerUI* playerUI);
};

} // namespace Kelvane::GamePlay
