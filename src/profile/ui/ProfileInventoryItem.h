#pragma once
// One item card on a profile item tab: the item's picture, a check mark when it is worn and a lock
// when it is not owned. A press asks to wear an owned item or to preview any other; the worn item
// ignores presses.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "profile/ui/ProfileInventoryInfo.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

namespace Profile::UI {

class ProfileInventoryItem : public engine::Component {
public:
    ProfileInventoryInfo inventoryInfo;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::GameObject> selectedObject; // the worn mark
    engine::Ref<engine::GameObject> lockedObject;   // the lock mark
    engine::Event<const ProfileInventoryInfo&> OnButtonClicked;

    bool isSelected() const { return inventoryInfo.purchaseType == InventorySystem::PurchaseType::EQUIPPED; }
    void Setup(const ProfileInventoryInfo& info);
    void SetSelected(InventorySystem::PurchaseType purchaseType);
    // What a press does (the button calls it).
    void Click();

    static ProfileInventoryItem* Create(engine::GameObject* parent, const std::string& name, float size);

protected:
    void OnDestroy() override;

private:
    int listener_ = 0;
};

} // namespace Profile::UI
