#pragma once
// The item preview popup: one large card of the item, whose button runs the action it was shown
// with (buy, watch an advert, wear). The popup stays open during and after a purchase; the screen
// refreshes its card when a request is granted.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <functional>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}
namespace Kelvane::Common {
class PopupMenu;
}

namespace InventorySystem {

class InventoryItemUI;

class ItemPreviewMenu : public engine::Component {
public:
    static inline ItemPreviewMenu* Instance = nullptr;

    engine::Ref<Kelvane::Common::PopupMenu> popup; // opens and closes it
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<InventoryItemUI> inventoryItemUI;
    std::function<void()> OnButtonClicked;

    void ShowItem(std::function<void()> onButtonClicked);
    void Hide();
    bool isOpen() const { return open_; }
    // Open, or closed by the back key in this frame: the back key is the popup's, not the screen's.
    bool TakesBack() const;

    // The popup over the whole of `parent` (closed).
    static ItemPreviewMenu* Create(engine::GameObject* parent);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool open_ = false;
    int64_t closedByBack_ = -1;
};

} // namespace InventorySystem
