/*
 * Scrolls a strip of pictures through a clipped window and calls back after a set time. Setup lays
 * the strip out, Update moves it while isSearching is set, and found_ holds the countdown, which
 * runs independently of the movement. StopSearching only freezes and fades the strip; the
 * countdown is cancelled by another StartSearching or by OnDestroy.
 */
#include "play/widgets/ProfileSearch.h"

#include "economy/ShuffleList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace Kelvane::GamePlay {

namespace ui = engine::ui;
namespace tween = engine::tween;

void ProfileSearch::Awake() {
    gameObject().SetActive(false);
    Setup();
}

void ProfileSearch::Setup() {
    if (images.empty()) return;
    ui::Image* first = images.front().Get();
    const float w = first ? first->rectTransform().size().x : 0;
    engine::Sprite shown;
    if (sprites.size() >= 2)
        shown = sprites[size_t(engine::Random::Range(0, int(sprites.size()) - 1)) + 1];
    else if (!sprites.empty())
        shown = sprites.front();
    for (size_t i = 0; i < images.size(); ++i) {
        ui::Image* image = images[i].Get();
        if (!image) continue;
        image->SetSprite(shown);
        // The first picture's width is the step for the whole strip: at 100, four pictures start
        // at 0, 100, 200 and 300. If the first reference is empty the step is 0 and they all lie
        // on top of each other.
        const float at = w * float(i);
        image->transform().SetLocalPosition(horizontal ? engine::Vec3{at, 0, 0} : engine::Vec3{0, at, 0});
    }
}

void ProfileSearch::StartSearching(float duration, std::function<void()> onAction) {
    // Awake hides by deactivating the object and StopSearching by alpha, so both have to be undone
    // here.
    gameObject().SetActive(true);
    if (ui::CanvasGroup* g = canvasGroup.Get()) g->alpha = 1;
    Setup();
    isSearching = true;
    // Without this an earlier search's countdown could still report during the new one.
    found_.Kill();
    found_ = tween::DelayedCall(duration, [action = std::move(onAction)] {
                 if (action) action();
             }).SetTarget(this);
}

void ProfileSearch::StopSearching() {
    isSearching = false;
    if (ui::CanvasGroup* g = canvasGroup.Get()) g->alpha = 0;
}

// Switches the movement only; visibility and the countdown are left alone. Switching on lays the
// strip out afresh.
void ProfileSearch::SearchingActive(bool active) {
    if (active) Setup();
    isSearching = active;
}

void ProfileSearch::Update() {
    if (!isSearching || images.empty()) return;
    // Shuffles a copy, because Setup relies on the first sprite keeping its place. One index is
    // drawn per frame, so pictures that wrap in the same frame get the same avatar; -1 means there
    // are no sprites and they keep what they show.
    std::vector<engine::Sprite> shuffled = sprites;
    ShuffleList::Shuffle(shuffled);
    const int k = shuffled.empty() ? -1 : engine::Random::Range(0, int(shuffled.size()));
    for (auto& ref : images) {
        ui::Image* image = ref.Get();
        if (!image) continue;
        engine::Vec3 p = image->transform().localPosition();
        float& axis = horizontal ? p.x : p.y;
        axis -= speed;
        // The overshoot is dropped: at speed 12 a picture at -196 moves to -208 and restarts at
        // exactly 200. In the standard window both ends are out of view, so the swap is not seen.
        if (axis <= kWrapAt) {
            if (k >= 0) image->SetSprite(shuffled[size_t(k)]);
            axis = kWrapTo;
        }
        image->transform().SetLocalPosition(p);
    }
}

void ProfileSearch::OnDestroy() {
    found_.Kill();
}

ProfileSearch* ProfileSearch::Create(engine::GameObject* parent, engine::Vec2 size,
                                     std::vector<engine::Sprite> sprites, engine::Vec2 position) {
    // Four pictures of 100 side by side make one lap from -200 to +200; the window is scaled to
    // the size asked for.
    constexpr float kPicture = 100;
    ui::RectTransform* window = ui::CreateRect("ProfileSearch", parent, {kPicture, kPicture}, position);
    // Only the width sets the scale: a size of 140 gives 1.4 on both axes.
    window->transform().SetLocalScale(size.x / kPicture);
    engine::GameObject* g = &window->gameObject();
    g->AddComponent<ui::RectMask2D>();
    auto* group = g->AddComponent<ui::CanvasGroup>();
    ui::Image* back = ui::CreatePanel("Back", g, engine::Color::Hex(0x2E8EF2), {kPicture, kPicture});
    back->shape = ui::Image::Shape::Circle;
    back->raycastTarget = false;
    std::vector<engine::Ref<ui::Image>> strip;
    for (int i = 0; i < 4; ++i) {
        ui::Image* pic = ui::CreateImage("Picture", g, {}, {kPicture, kPicture});
        pic->raycastTarget = false;
        pic->preserveAspect = true;
        strip.push_back(pic);
    }
    // The component wakes up (and hides its object) before it knows its strip; lay it out now.
    auto* search = g->AddComponent<ProfileSearch>();
    search->sprites = std::move(sprites);
    search->images = std::move(strip);
    search->canvasGroup = group;
    search->speed = 12;
    search->Setup();
    return search;
}

} // namespace Kelvane::GamePlay
