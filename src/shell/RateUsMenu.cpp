/*
 * Runs the rating dialog: stars report their index, the menu lights them up to that one and keeps
 * it in currentStar, and submitting passes it on to listeners. Show clears the choice and slides
 * the panel in by moving its pivot; Hide slides it out, then switches the canvas off.
 */
#include "shell/RateUsMenu.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "shell/RateStart.h"
#include "shell/SettingManager.h"

namespace Kelvane::Common {

namespace tw = engine::tween;

RateUsMenu* RateUsMenu::Instance = nullptr;

void RateUsMenu::Awake() {
    Instance = this;
}

void RateUsMenu::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RateUsMenu::Start() {
    for (size_t i = 0; i < starts.size(); ++i) {
        RateStart* s = starts[i].Get();
        if (!s) continue;
        // Stars beyond the end of starNames get an empty name.
        s->Init(int(i), i < starNames.size() ? starNames[i] : std::string());
        s->OnButtonClicked.Subscribe(this, [this](int index) { OnButtonClicked(index); });
        s->SetLit(false);
    }
    if (engine::ui::Button* b = submitButton.Get())
        b->onClick.AddListener([this] {
            SettingManager::Play(AudioType::BUTTON_CLICK);
            // Zero-based: the third star submits 2, and -1 means no star was picked since Show.
            OnSubmitButtonClicked.Invoke(currentStar);
        });
    if (engine::ui::Button* b = notNowButton.Get())
        b->onClick.AddListener([this] {
            SettingManager::Play(AudioType::BUTTON_CLICK);
            Hide(0.2f);
        });
}

void RateUsMenu::OnButtonClicked(int index) {
    engine::Log::Debug("OnButtonClicked : {}", index);
    currentStar = index;
    // Index 2 lights stars 0, 1 and 2. The cast to int matters for -1, which as an unsigned value
    // would light every star instead of none.
    for (size_t i = 0; i < starts.size(); ++i)
        if (RateStart* s = starts[i].Get()) s->SetLit(int(i) <= index);
}

void RateUsMenu::SetActive(bool active) {
    if (engine::ui::Canvas* c = canvas.Get()) c->gameObject().SetActive(active);
}

void RateUsMenu::Show() {
    SetActive(true);
    OnButtonClicked(-1);
    engine::ui::CanvasGroup* g = canvasGroup.Get();
    if (g) {
        g->alpha = 1;
        // Input stays off until takeInput runs at the end of the slide, or at once when there is
        // no panel.
        g->interactable = false;
        g->blocksRaycasts = false;
    }
    if (engine::ui::Image* bg = background.Get()) {
        tw::Kill(bg);
        bg->SetAlpha(0);
        tw::Fade(*bg, 0.8f, 0.1f);
    }
    engine::Ref<engine::ui::CanvasGroup> gr(g);
    auto takeInput = [gr] {
        if (engine::ui::CanvasGroup* group = gr.Get()) {
            group->interactable = true;
            group->blocksRaycasts = true;
        }
    };
    if (engine::ui::RectTransform* p = popupPanel.Get()) {
        tw::Kill(p);
        tw::PivotY(*p, 0, 0.2f).OnComplete(takeInput);
    } else {
        takeInput();
    }
}

void RateUsMenu::Hide(float duration) {
    if (engine::ui::Image* bg = background.Get()) {
        tw::Kill(bg);
        tw::Fade(*bg, 0, duration);
    }
    engine::Ref<engine::ui::CanvasGroup> gr = canvasGroup;
    // The menu may be destroyed during the slide, so the callback holds a Ref instead of this.
    engine::Ref<RateUsMenu> self(this);
    auto done = [gr, self] {
        if (engine::ui::CanvasGroup* g = gr.Get()) {
            g->alpha = 0;
            g->interactable = false;
            g->blocksRaycasts = false;
        }
        if (RateUsMenu* m = self.Get()) m->SetActive(false);
    };
    if (engine::ui::RectTransform* p = popupPanel.Get()) {
        tw::Kill(p);
        // A pivot of 2 puts the panel's top edge one panel height below its anchored position;
        // Show brings the pivot back to 0, with the bottom edge on it.
        tw::PivotY(*p, 2, duration).OnComplete(done);
    } else {
        done();
    }
}

} // namespace Kelvane::Common
