#pragma once
// The tab manager: listens on its buttons and shows the button and page of a chosen id.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace TabMenuSystem {

class TabBehaviour;
class TabButton;

class TabManager : public engine::Component {
public:
    std::vector<engine::Ref<TabBehaviour>> buttons;
    std::vector<engine::Ref<TabBehaviour>> menus;
    engine::Event<std::string> OnTabSelectedEvent;

    // Listens on every button: a click raises OnTabSelectedEvent with the button's id.
    void Setup();
    void SelectTab(const std::string& id);
    // Show() on every entry with that id, Hide() on every other.
    static void BehaviourActive(const std::string& id,
                                const std::vector<engine::Ref<TabBehaviour>>& behaviours);

private:
    void OnButtonClicked(TabButton* button);
};

} // namespace TabMenuSystem
