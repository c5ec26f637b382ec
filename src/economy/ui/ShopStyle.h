#pragma once
// The colours and small builders the shop and profile screens share, after the art kit: indigo
// panels, dark ink on light content, white text with a dark outline on buttons and the background.
#include "platform/core/Math.h"
#include "platform/core/Sprite.h"
#include "platform/ui/UiMath.h"
#include "shell/ArtPalette.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace InventorySystem::ShopStyle {

inline constexpr engine::Color kInk = Kelvane::Common::Palette::kInk;
inline constexpr engine::Color kMuted = engine::Color::Hex(0x6E78A6);
inline constexpr engine::Color kNight = Kelvane::Common::Palette::kInkOutline;
inline constexpr engine::Color kIndigo = engine::Color::Hex(0x5447D6);
inline constexpr engine::Color kIndigoDark = engine::Color::Hex(0x241B6E);
inline constexpr engine::Color kGold = Kelvane::Common::Palette::kGold;
inline constexpr engine::Color kGoldDark = Kelvane::Common::Palette::kGoldOutline;
inline constexpr engine::Color kGreenDark = engine::Color::Hex(0x1B5E14);
inline constexpr engine::Color kBlueDark = engine::Color::Hex(0x123F8A);
inline constexpr engine::Color kRed = engine::Color::Hex(0xF0483A);
inline constexpr engine::Color kRedDark = engine::Color::Hex(0x7E1512);
inline constexpr engine::Color kGrey = engine::Color::Hex(0x9AA3C4);
inline constexpr engine::Color kGreyDark = engine::Color::Hex(0x4F587E);
// The toast colour of most messages.
inline constexpr engine::Color kToastYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

// A text that takes no taps.
engine::ui::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                        int size, engine::Color color, engine::Vec2 box, engine::Vec2 at,
                        engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter,
                        bool bold = false);
// White bold text with a dark outline, as on buttons and the background.
engine::ui::Text* Caption(engine::GameObject* parent, const std::string& name, const std::string& text,
                          int size, engine::Color outline, engine::Vec2 box, engine::Vec2 at);
// A picture that takes no taps, kept in its own proportions.
engine::ui::Image* Picture(engine::GameObject* parent, const std::string& name, engine::Sprite sprite,
                           engine::Vec2 size, engine::Vec2 at);
// A round picture button (round_back, round_close...).
engine::ui::Button* RoundButton(engine::GameObject* parent, const std::string& name, engine::Sprite sprite,
                                float size, engine::Vec2 at);

} // namespace InventorySystem::ShopStyle
