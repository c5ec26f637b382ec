/*
 * Turns clicks on the tab buttons into an event carrying the clicked id; a click switches nothing
 * by itself, so a handler of the event has to call SelectTab, which updates the buttons first and
 * then the pages.
 */
#include "profile/ui/TabManager.h"

#include "profile/ui/TabButton.h"

namespace TabMenuSystem {

void TabManager::Setup() {
    engine::Ref<TabManager> self(this);
    // Entries that are empty or not a TabButton are skipped.
    for (auto& ref : buttons)
        if (auto* button = dynamic_cast<TabButton*>(ref.Get()))
            button->AddListener([self](TabButton* clicked) {
                if (TabManager* me = self.Get()) me->OnButtonClicked(clicked);
            });
}

void TabManager::OnButtonClicked(TabButton* button) {
    OnTabSelectedEvent.Invoke(button->id);
}

void TabManager::SelectTab(const std::string& id) {
    BehaviourActive(id, buttons);
    BehaviourActive(id, menus);
}

void TabManager::BehaviourActive(const std::string& id,
                                 const std::vector<engine::Ref<TabBehaviour>>& behaviours) {
    for (const auto& ref : behaviours)
        if (TabBehaviour* b = ref.Get()) b->id == id ? b->Show() : b->Hide();
}

} // namespace TabMenuSystem
