/*
 * Wraps the platform's UI factory so that the texts, pictures and buttons of these screens get the
 * same setup. Label and Picture turn raycastTarget off, which lets a tap reach the control they
 * lie on; Caption goes through Label and inherits that.
 */
#include "economy/ui/ShopStyle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace InventorySystem::ShopStyle {

namespace ui = engine::ui;

ui::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                engine::Color color, engine::Vec2 box, engine::Vec2 at, ui::TextAnchor align, bool bold) {
    ui::Text* t = ui::CreateText(name, parent, text, size, color, box, at);
    t->SetAlignment(align);
    t->SetBold(bold);
    t->raycastTarget = false;
    return t;
}

ui::Text* Caption(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                  engine::Color outline, engine::Vec2 box, engine::Vec2 at) {
    // The caller picks only the outline colour; white, bold and centred are fixed here.
    ui::Text* t =
        Label(parent, name, text, size, engine::Color::White(), box, at, ui::TextAnchor::MiddleCenter, true);
    t->SetEffect(ui::Text::Effect::Outline, outline, 3);
    return t;
}

ui::Image* Picture(engine::GameObject* parent, const std::string& name, engine::Sprite sprite,
                   engine::Vec2 size, engine::Vec2 at) {
    ui::Image* image = ui::CreateImage(name, parent, std::move(sprite), size, at);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

ui::Button* RoundButton(engine::GameObject* parent, const std::string& name, engine::Sprite sprite,
                        float size, engine::Vec2 at) {
    ui::Button* b = ui::CreateButton(name, parent, std::move(sprite), "", {size, size}, at);
    // The image must sit on the button's own object, since the lookup is used unchecked. `size` is
    // both width and height: 96 gives a 96 by 96 box, and a picture that isn't square is fitted
    // inside it without stretching.
    b->gameObject().GetComponent<ui::Image>()->preserveAspect = true;
    return b;
}

} // namespace InventorySystem::ShopStyle
