#pragma once
// A small tab system: buttons and pages that share an id; choosing an id shows the button and the
// page of that id and hides the others.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
}

namespace TabMenuSystem {

class TabBehaviour : public engine::Component {
public:
    std::string id;
    engine::Ref<engine::GameObject> holder;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    virtual void Show() {}
    virtual void Hide() {}
    virtual void Setup(const std::string& _id) { id = _id; }
};

} // namespace TabMenuSystem
