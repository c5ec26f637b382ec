/*
 * Shows a message by sliding and fading a panel with tweens. The static Show goes through a
 * replaceable function, which the living toast installs in Awake and clears in OnDestroy. DoShow
 * then sets the text and runs the slide in, the wait and the slide out.
 */
#include "shell/ToastMessage.h"

#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

#include <utility>

namespace Kelvane::Common {

namespace tw = engine::tween;

ToastMessage* ToastMessage::Instance = nullptr;

namespace {
// The function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
ToastMessage::ShowBackend& Backend() {
    static ToastMessage::ShowBackend backend;
    return backend;
}
} // namespace

void ToastMessage::Show(const std::string& messageInfo, engine::Color color, float duration) {
    // Calling a copy lets the backend be replaced during the call without destroying the function
    // that is running.
    if (ShowBackend backend = Backend()) backend(messageInfo, color, duration);
}

void ToastMessage::SetShowBackend(ShowBackend backend) {
    Backend() = std::move(backend);
}

bool ToastMessage::HasShowBackend() {
    return bool(Backend());
}

void ToastMessage::Awake() {
    Instance = this;
    if (engine::ui::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0;
        g->blocksRaycasts = false; // a toast never takes a tap
    }
    if (engine::ui::RectTransform* h = holder.Get()) h->SetPivot({h->pivot().x, hidePivot});
    // The lambda looks up Instance at call time instead of capturing this, so it never holds a
    // pointer to a destroyed toast.
    SetShowBackend([](const std::string& text, engine::Color color, float duration) {
        if (Instance) Instance->DoShow(text, color, duration);
    });
}

void ToastMessage::OnDestroy() {
    // When a newer toast has taken over, the older one must leave the newer one's backend alone.
    if (Instance != this) return;
    Instance = nullptr;
    SetShowBackend({});
}

void ToastMessage::DoShow(const std::string& messageInfo, engine::Color color, float duration) {
    if (engine::ui::Text* t = messageText.Get()) {
        t->SetText(messageInfo);
        t->SetColor(color);
    }
    engine::ui::RectTransform* h = holder.Get();
    engine::ui::CanvasGroup* g = canvasGroup.Get();
    // This also drops the hide tweens still waiting from the previous message, which would
    // otherwise hide the new one early.
    if (h) tw::Kill(h);
    if (g) tw::Kill(g);
    if (!h || !g) return;
    h->SetPivot({h->pivot().x, hidePivot});
    tw::Fade(*g, 1, 0.2f);
    // The callback runs later, so it holds Refs and checks them again in case the panel has gone.
    engine::Ref<engine::ui::RectTransform> hr(h);
    engine::Ref<engine::ui::CanvasGroup> gr(g);
    float hide = hidePivot;
    // With a duration of 2, the slide in ends at 0.4 s, the hide starts at 2.4 s and is over at
    // 2.5 s.
    tw::PivotY(*h, showPivot, 0.3f).SetDelay(0.1f).OnComplete([hr, gr, hide, duration] {
        engine::ui::RectTransform* rect = hr.Get();
        if (!rect) return;
        tw::PivotY(*rect, hide, 0.1f).SetDelay(duration);
        if (engine::ui::CanvasGroup* group = gr.Get()) tw::Fade(*group, 0, 0.1f).SetDelay(duration);
    });
}

} // namespace Kelvane::Common
