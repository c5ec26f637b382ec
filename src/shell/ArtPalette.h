#pragma once
// The art kit's shared colours: dark ink on light panels, the outline of white text, and the gold
// of coins and titles with its outline. Screens keep their own accents beside these.
#include "platform/core/Math.h"

namespace Kelvane::Common::Palette {

inline constexpr engine::Color kInk = engine::Color::Hex(0x2B2D5B);
inline constexpr engine::Color kInkOutline = engine::Color::Hex(0x1E2150);
inline constexpr engine::Color kGold = engine::Color::Hex(0xFFC928);
inline constexpr engine::Color kGoldOutline = engine::Color::Hex(0xA35F00);

} // namespace Kelvane::Common::Palette
