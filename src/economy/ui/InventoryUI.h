#pragma once
// The common base of the inventory screen's parts that belong to one category (a tab, a category
// button, an item card): the category, and what happens when it is chosen or left.
#include "economy/InventoryTypes.h"
#include "platform/core/Component.h"

namespace InventorySystem {

class InventoryUI : public engine::Component {
public:
    InventoryType type = InventoryType::NONE;

    virtual void Selected() {}
    virtual void Unselected() {}
};

} // namespace InventorySystem
