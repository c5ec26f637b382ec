/*
 * Builds the loading cover, fades it in and out, and writes progress onto it. Create lays out the
 * widgets on a hidden canvas and hands their references to the component. The static Show and Hide
 * forward to the live instance, and progress events from SceneController reach SetLoading, which
 * drops them unless the cover is up. ShowNow fills showTimeCounter and starts a one-second timer,
 * and HideNow reads that counter to decide whether the fade-out must wait.
 */
#include "shell/LoadingMenu.h"

#include "platform/app/StartupMarks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "shell/SceneController.h"

#include <fmt/format.h>

namespace Kelvane::Common {

using namespace engine::ui;
using engine::Color;
using engine::Vec2;

namespace {
constexpr int kSortingOrder = 900; // over every screen and popup
}

LoadingMenu* LoadingMenu::Create(engine::GameObject* parent) {
    Canvas* canvas = CreateCanvas("LoadingMenu", kSortingOrder, parent);
    engine::GameObject& root = canvas->gameObject();
    auto* group = root.AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;

    // A deep blue base under the art, so a tall screen never shows a seam.
    Image* base = CreatePanel("Base", &root, Color::Hex(kBaseColour), {1080, 1920});
    RectTransform::Of(base->gameObject())->SetStretch();
    Image* art = CreateImage("Background", &root, "art/background.svg", {1080, 1920});
    RectTransform::Of(art->gameObject())->SetStretch();
    art->raycastTarget = false;

    Image* logo = CreateImage("Logo", &root, kLogoPicture, kLogoSize);
    RectTransform::Of(logo->gameObject())->Place(kLogoAnchor, {0.5f, 0.5f}, {0, 0}, kLogoSize);
    logo->preserveAspect = true;
    logo->raycastTarget = false;

    Slider* slider =
        CreateSlider("Progress", &root, "art/slider_track.svg", "art/slider_fill.svg", {}, {760, 88});
    RectTransform::Of(slider->gameObject())->Place({0.5f, 0.22f}, {0.5f, 0.5f}, {0, 0}, {760, 88});
    slider->SetRange(0, 100);
    slider->SetWholeNumbers(true);
    slider->SetInteractable(false);
    if (engine::GameObject* knob = slider->gameObject().FindChild("HandleArea")) knob->SetActive(false);

    Text* text = CreateText("LoadingText", &root, "Loading 0%", 48, Color::White(), {760, 70});
    // The same anchor as the bar, 84 units higher: half the bar (44) and half the text (35) leave
    // a gap of 5.
    RectTransform::Of(text->gameObject())->Place({0.5f, 0.22f}, {0.5f, 0.5f}, {0, 84}, {760, 70});
    text->SetBold(true);
    text->SetEffect(Text::Effect::Outline, Color::Hex(0x1e2150), 4);
    text->raycastTarget = false;

    auto* menu = root.AddComponent<LoadingMenu>();
    menu->canvasGroup = group;
    menu->loadingText = text;
    menu->progressSlider = slider;
    return menu;
}

void LoadingMenu::Start() {
    SceneController::onProgressEvent.Subscribe(this, [](int progress) { SetLoading(progress); });
}

void LoadingMenu::OnDestroy() {
    if (Instance == this) isActive = false;
}

void LoadingMenu::Show(float duration, Callback onComplete, float delay) {
    // With no menu built the callback runs at once, so a caller waiting on it still goes on.
    if (!Instance) {
        if (onComplete) onComplete();
        return;
    }
    Instance->ShowNow(duration, std::move(onComplete), delay);
}

void LoadingMenu::Hide(float duration, Callback onComplete, float delay) {
    if (!Instance) {
        if (onComplete) onComplete();
        return;
    }
    Instance->HideNow(duration, std::move(onComplete), delay);
}

void LoadingMenu::ShowNow(float duration, Callback onComplete, float delay) {
    isActive = true;
    showTimeCounter = deltaTime;
    CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // Input is blocked before the fade begins, so taps during the delay or the fade do not reach
    // the screen below.
    group->blocksRaycasts = true;
    group->interactable = true;
    StartShowTimer();
    // A fade-out still running would pull alpha back to 0 against this show.
    engine::tween::Kill(group);
    if (Slider* s = progressSlider.Get()) s->SetValueWithoutNotify(0);
    if (Text* t = loadingText.Get()) t->SetText("Loading 0%");
    if (duration <= 0 && delay <= 0) {
        // At once, so the very next frame is already covered.
        group->alpha = 1;
        if (onComplete) onComplete();
        return;
    }
    // Runs on unscaled time, so the fade also finishes while the time scale is 0.
    engine::tween::Fade(*group, 1, duration).SetDelay(delay).SetUpdate(true).OnComplete([onComplete] {
        if (onComplete) onComplete();
    });
}

void LoadingMenu::HideNow(float duration, Callback onComplete, float delay) {
    // Cleared before the fade, so late progress events leave the fading text and bar alone.
    isActive = false;
    // While the counter is above 0 the passed delay is replaced by the full deltaTime, not by the
    // remainder: with the default 1, a Hide 0.4 s after Show begins fading at 1.4 s.
    if (showTimeCounter > 0) delay = deltaTime;
    CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    engine::tween::Kill(group);
    engine::Ref<CanvasGroup> ref = group;
    engine::tween::Fade(*group, 0, duration).SetDelay(delay).SetUpdate(true).OnComplete([ref, onComplete] {
        if (onComplete) onComplete();
        if (CanvasGroup* g = ref.Get()) g->blocksRaycasts = false;
        // From here the screen below takes the player's input.
        engine::app::StartupMarks::AfterNextFrame("interactive");
    });
}

void LoadingMenu::SetLoading(int progress) {
    if (!isActive || !Instance) return;
    if (Text* t = Instance->loadingText.Get()) t->SetText(fmt::format("Loading {}%", progress));
    if (Slider* s = Instance->progressSlider.Get()) s->SetValueWithoutNotify(float(progress));
}

void LoadingMenu::StartShowTimer() {
    // A timer left from an earlier Show would take its second off the new count: shown at 0 s and
    // again at 0.5 s, the counter would reach 0 at 1 s instead of 1.5 s.
    StopAllCoroutines();
    StartCoroutine(ShowTimer());
}

engine::Routine LoadingMenu::ShowTimer() {
    co_await engine::WaitForSecondsRealtime(1);
    showTimeCounter -= 1;
}

} // namespace Kelvane::Common
