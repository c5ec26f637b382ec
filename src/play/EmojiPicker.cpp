/*
 * Builds a round button and a closed row of emoji, and runs the opening, closing and picking. A
 * press of the button toggles ShowMenu; a tap in the row goes to Send, which closes the row and
 * passes the index to the seat panel. Whether the row is open is not stored apart: IsOpen reads
 * the row's active flag, so button, pick and timer share one state. Panel and row are held through
 * Ref and tested at each use.
 */
#include "play/EmojiPicker.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "play/PlayerUI.h"
#include "play/emoji/EmojiAnimation.h"
#include "shell/SettingManager.h"

#include <fmt/format.h>

namespace Kelvane::GamePlay {

namespace ui = engine::ui;
namespace tw = engine::tween;
using EmojiSystem::EmojiType;

const std::vector<EmojiType>& EmojiPicker::Kinds() {
    // The order is part of the contract: the place in this list is the index Send passes on, so 0
    // is IDLE and 1 is HAPPY. Reordering it here alone would make the panel show a different emoji
    // from the one tapped.
    static const std::vector<EmojiType> kinds = {EmojiType::IDLE, EmojiType::HAPPY, EmojiType::ANGRY,
                                                 EmojiType::SAD, EmojiType::CRY};
    return kinds;
}

bool EmojiPicker::IsOpen() const {
    engine::GameObject* row = menu.Get();
    return row && row->activeSelf();
}

void EmojiPicker::ShowMenu(bool isShow) {
    engine::GameObject* row = menu.Get();
    if (!row) return;
    // Both are stopped on every call. A row opened at 0 s, closed at 1 s and reopened at 3 s would
    // otherwise be shut by the first timer at 4 s.
    close_.Kill();
    grow_.Kill();
    row->SetActive(isShow);
    if (!isShow) return;
    // Full width but no height: only the y scale is tweened, so the row unfolds upright.
    row->transform().SetLocalScale({1, 0, 1});
    grow_ = tw::ScaleY(row->transform(), 1, kOpenGrowSeconds).SetEase(tw::Ease::OutBack);
    // The delayed call holds a Ref, not a bare this, and does nothing once the picker is gone.
    close_ = tw::DelayedCall(kOpenSeconds, [self = engine::Ref<EmojiPicker>(this)] {
                 if (EmojiPicker* p = self.Get()) p->ShowMenu(false);
             }).SetTarget(this);
}

void EmojiPicker::Send(int emojiIndex) {
    ShowMenu(false);
    if (PlayerUI* panel = playerUI.Get()) panel->ShowEmoji(emojiIndex);
}

void EmojiPicker::OnDestroy() {
    close_.Kill();
    grow_.Kill();
}

EmojiPicker* EmojiPicker::Create(engine::GameObject* layer, PlayerUI& panel, engine::Vec2 buttonAt,
                                 engine::Vec2 rowAt) {
    engine::GameObject* g = &ui::CreateRect("EmojiPicker", layer, {0, 0})->gameObject();
    auto* picker = g->AddComponent<EmojiPicker>();
    picker->playerUI = &panel;

    ui::Button* button = ui::CreateButton("EmojiButton", g, "", "", {76, 76}, buttonAt);
    if (auto* back = button->gameObject().GetComponent<ui::Image>()) {
        back->shape = ui::Image::Shape::Circle;
        back->SetColor(engine::Color::Hex(0x5447d6));
        back->outlineWidth = 4;
        back->outlineColor = engine::Color::White();
    }
    ui::Image* face = ui::CreateImage("Face", &button->gameObject(),
                                      EmojiSystem::EmojiAnimation::FramesOf(EmojiType::HAPPY)[0], {60, 60});
    // The picture lies over the button and must let the press through to it.
    face->raycastTarget = false;
    face->preserveAspect = true;
    engine::Ref<EmojiPicker> self(picker);
    button->onClick.AddListener([self] {
        EmojiPicker* p = self.Get();
        if (!p) return;
        Common::SettingManager::Play(Common::AudioType::BUTTON_CLICK, 1.0f);
        p->ShowMenu(!p->IsOpen());
    });
    picker->emojiButton = button;

    const auto& kinds = Kinds();
    const float pad = 16;
    // Five kinds give 5 x 100 + 2 x 16 = 532 wide.
    const float width = kChoiceSize * float(kinds.size()) + pad * 2;
    ui::Image* row = ui::CreatePanel("Menu", g, engine::Color::Hex(0xfafbff), {width, kChoiceSize + pad * 2},
                                     rowAt, (kChoiceSize + pad * 2) / 2);
    row->outlineWidth = 4;
    row->outlineColor = engine::Color::Hex(0x5447d6);
    row->raycastTarget = true; // a tap between two emoji does not reach the board under the row
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Centre of the place, counted from the middle of the row: at width 532 the first is -266
        // + 16 + 50 = -200, then -100, 0, 100 and 200.
        const float x = -width / 2 + pad + kChoiceSize * (float(i) + 0.5f);
        ui::Button* choice = ui::CreateButton(fmt::format("Emoji_{}", i), &row->gameObject(), "", "",
                                              {kChoiceSize - 8, kChoiceSize - 8}, {x, 0});
        if (auto* back = choice->gameObject().GetComponent<ui::Image>()) back->SetColor({1, 1, 1, 0});
        ui::Image* pic = ui::CreateImage("Face", &choice->gameObject(),
                                         EmojiSystem::EmojiAnimation::FramesOf(kinds[i])[0], {84, 84});
        pic->raycastTarget = false;
        pic->preserveAspect = true;
        // Copied into the listener by value, since the tap comes long after the loop has ended.
        const int index = int(i);
        choice->onClick.AddListener([self, index] {
            if (EmojiPicker* p = self.Get()) p->Send(index);
        });
        picker->choices.push_back(choice);
    }
    picker->menu = &row->gameObject();
    // Starts closed, so the first press of the button finds IsOpen false and opens the row.
    row->gameObject().SetActive(false);
    return picker;
}

} // namespace Kelvane::GamePlay
