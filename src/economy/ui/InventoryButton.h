#pragma once
// A category button of the inventory screen: the category's icon and name; chosen, it shows its
// selected picture and its name grows a little.
#include "economy/ui/InventoryUI.h"
#include "platform/core/Object.h"
#include "platform/core/Sprite.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace InventorySystem {

class InventoryButton : public InventoryUI {
public:
    engine::Ref<engine::ui::Image> iconImage;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::GameObject> selectedImage;
    engine::Ref<engine::GameObject> unselectedImage;

    // Shows the category and replaces any earlier press listener with `onPressed`.
    void Setup(InventoryType _type, const engine::Sprite& icon, std::function<void(InventoryType)> onPressed);
    void Selected() override;
    void Unselected() override;

    static InventoryButton* Create(engine::GameObject* parent, const std::string& name, float size);

protected:
    void OnDestroy() override;

private:
    void ScaleName(float to);
    engine::tween::Tween nameScale_;
};

} // namespace InventorySystem
