#pragma once
// One drawn piece of the prize wheel: a coloured wedge with the prize's picture and amount, turned
// into place by its holder.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "rewards/WheelPieceInfo.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane {

class WheelPieceUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> holder;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> amountText;

    void Setup(const WheelPieceInfo& info);
};

} // namespace Kelvane
