#pragma once
// A tab's page.
#include "profile/ui/TabBehaviour.h"

namespace TabMenuSystem {

class TabMenu : public TabBehaviour {};

} // namespace TabMenuSystem
