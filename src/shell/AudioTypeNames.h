#pragma once
// AudioType by its upper-case name, for the sound table.
#include "shell/AudioType.h"

#include <string_view>

namespace Kelvane::Common {

// NONE for an unknown name.
AudioType AudioTypeFromName(std::string_view name);
std::string_view AudioTypeName(AudioType type);

} // namespace Kelvane::Common
