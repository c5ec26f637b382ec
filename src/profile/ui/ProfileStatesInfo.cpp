/*
 * Wraps two text objects as one row of a label and a value. The texts themselves hold the data:
 * the setters write to them and the getters read back what is displayed, with an empty string when
 * a text is gone. Create builds the panel and both texts and gives the row a fixed height.
 */
#include "profile/ui/ProfileStatesInfo.h"

#include "economy/ui/ShopStyle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace Profile::UI {

namespace ui = engine::ui;
using namespace InventorySystem::ShopStyle;

std::string ProfileStatesInfo::Key() const {
    ui::Text* t = keyText.Get();
    return t ? t->text() : std::string();
}

void ProfileStatesInfo::SetKey(const std::string& key) {
    if (ui::Text* t = keyText.Get()) t->SetText(key);
}

std::string ProfileStatesInfo::Value() const {
    ui::Text* t = valueText.Get();
    return t ? t->text() : std::string();
}

void ProfileStatesInfo::SetValue(const std::string& value) {
    if (ui::Text* t = valueText.Get()) t->SetText(value);
}

ProfileStatesInfo* ProfileStatesInfo::Create(engine::GameObject* parent, const std::string& name, float width,
                                             bool shaded) {
    const float h = 78;
    ui::Image* row =
        ui::CreatePanel(name, parent, shaded ? engine::Color::Hex(0xE6EAFB) : engine::Color::Hex(0xF7F8FF),
                        {width, h}, {}, 18);
    // The row takes no touches of its own.
    row->raycastTarget = false;
    engine::GameObject* g = &row->gameObject();
    auto* element = g->AddComponent<ui::LayoutElement>();
    element->preferredHeight = h;
    element->minHeight = h;
    ProfileStatesInfo* info = g->AddComponent<ProfileStatesInfo>();
    // At a width of 1000 the label spans -480 to 200 and the value 180 to 480, which leaves 20
    // free at each end.
    info->keyText =
        Label(g, "Key", "", 34, kInk, {width * 0.68f, h}, {-width * 0.14f, 0}, ui::TextAnchor::MiddleLeft);
    info->valueText = Label(g, "Value", "", 36, kIndigo, {width * 0.3f, h}, {width * 0.33f, 0},
                            ui::TextAnchor::MiddleRight, true);
    return info;
}

} // namespace Profile::UI
