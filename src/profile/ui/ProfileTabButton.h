#pragma once
// A profile tab button: its category (NONE for the statistics), and a chosen and a plain look.
#include "economy/InventoryTypes.h"
#include "platform/core/Sprite.h"
#include "profile/ui/TabButton.h"

namespace engine {
class GameObject;
}

namespace Profile::UI {

class ProfileTabButton : public TabMenuSystem::TabButton {
public:
    InventorySystem::InventoryType type = InventorySystem::InventoryType::NONE;
    engine::Ref<engine::GameObject> selectedObject;
    engine::Ref<engine::GameObject> unselectedObject;

    void Show() override;
    void Hide() override;

    static ProfileTabButton* Create(engine::GameObject* parent, InventorySystem::InventoryType type,
                                    const engine::Sprite& icon, float size);

protected:
    void Awake() override;
};

} // namespace Profile::UI
