#pragma once
// What the roster needs of the profile screen: filling and showing it, and its two events. The
// screen implements this and binds itself to the roster when it is created
// (PlayerDataManager::BindProfileMenu); the roster also binds the one registered in Instance when
// it starts.
#include "economy/InventoryTypes.h"
#include "platform/core/Event.h"
#include "profile/GameplayInfo.h"
#include "profile/ProfileViewInfo.h"

#include <string>

namespace Profile {

class IPlayerProfileMenu {
public:
    virtual ~IPlayerProfileMenu() {
        if (Instance == this) Instance = nullptr;
    }
    virtual void Setup(const ProfileViewInfo& viewInfo, const GameplayInfo::Rows& playerStats) = 0;
    virtual void Show() = 0;

    engine::Event<InventorySystem::InventoryType, std::string> OnItemSelected;
    engine::Event<std::string> OnNameChanged;

    static inline IPlayerProfileMenu* Instance = nullptr;
};

} // namespace Profile
