#pragma once
// A tab's button: a click hands the button itself to the listener (the tab manager, which then
// selects the button's id).
#include "profile/ui/TabBehaviour.h"

#include <functional>

namespace engine::ui {
class Button;
}

namespace TabMenuSystem {

class TabButton : public TabBehaviour {
public:
    engine::Ref<engine::ui::Button> button;

    void AddListener(std::function<void(TabButton*)> onButtonClicked);

protected:
    void OnDestroy() override;

private:
    int listener_ = 0;
};

} // namespace TabMenuSystem
