/*
 * Builds the spin wheel screen and carries a spin from the button press to the paid prize. Create
 * assembles the widgets, the wheel and the countdown and hands them to the manager, and Start then
 * connects their events. A press goes through OnSpringStart, directly or by way of an advert, to
 * ForceSpringStart, which locks the buttons and turns the wheel. When the wheel stops,
 * OnSpinEndEvent restarts the cooldown, pays the prize and unlocks the buttons after short pauses.
 * isFreeSpring links the two halves: it is refreshed from the countdown and decides both the
 * button's look and whether an advert comes first.
 */
#include "rewards/SpringWheelManager.h"

#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "rewards/RewardCoinAward.h"
#include "rewards/RewardPopup.h"
#include "rewards/RewardedAdFront.h"
#include "shell/AnalyticsManager.h"
#include "shell/SettingManager.h"
#include "shell/SoundSource.h"

#include <fmt/format.h>

namespace Kelvane {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
namespace tween = engine::tween;
using Common::AudioType;
using Common::SettingManager;

constexpr const char* kTimerKey = "spring_wheel_timer";

} // namespace

// Counts accepted presses of the start button, not finished spins: OnSpringStart raises it before
// the advert's result is known. A player with no stored value starts at 0.
int SpringWheelManager::SpringWheelCount() {
    return engine::Preferences::GetInt(kSpringWheelCountKey, 0);
}

void SpringWheelManager::SetSpringWheelCount(int count) {
    engine::Preferences::SetInt(kSpringWheelCountKey, count);
}

// Connects the buttons, the wheel and the countdown once; started_ makes a repeated call harmless.
// The Refs are read here, so a lobby button assigned later gets no listener.
void SpringWheelManager::Start() {
    if (started_) return;
    started_ = true;
    if (!isShow) Hide(); // opened before its first frame: stays open
    // The button listeners hold a Ref instead of `this`, because a button such as the lobby's can
    // outlive this screen. A press after that finds no manager and does nothing.
    engine::Ref<SpringWheelManager> self(this);
    if (auto* b = springWheelLobbyButton.Get())
        b->onClick.AddListener([self] {
            if (auto* m = self.Get()) m->Show();
        });
    if (auto* b = closeButton.Get())
        b->onClick.AddListener([self] {
            SettingManager::Play(AudioType::BUTTON_CLICK);
            if (auto* m = self.Get()) m->Hide();
        });
    if (auto* b = springStartButton.Get())
        b->onClick.AddListener([self] {
            if (auto* m = self.Get()) m->OnSpringStart();
        });
    if (auto* wheel = wheelSystem.Get())
        wheel->OnSpinEndEvent.Subscribe(this, [this](const WheelPieceInfo& piece) { OnSpinEndEvent(piece); });
    if (CountdownTimer* timer = countdownTimer.Get()) {
        // Removing this owner's handlers before adding them keeps one handler per event, so a
        // completed countdown is not handled twice.
        timer->OnCountdownCompleteEvent.Unsubscribe(this);
        timer->OnCountdownStringUpdateEvent.Unsubscribe(this);
        timer->OnCountdownCompleteEvent.Subscribe(this, [this] { OnCountdownComplete(); });
        timer->OnCountdownStringUpdateEvent.Subscribe(this, [this](const std::string& text) {
            // A hidden screen skips the text updates; Show writes the current text itself when it
            // opens.
            if (!isShow) return;
            if (auto* t = timerText.Get()) t->SetText(text);
        });
        // The cooldown may have run out before the subscriptions above existed, so its state is
        // read here as well as on the event.
        isFreeSpring = timer->IsComplete();
    }
    UpdateSpringStartButton();
    SpringStartButtonSetActive(true);
}

// isShow is set first because Start hides a screen that is not marked as shown. The countdown is
// read again, so the button and the timer text are right from the first visible frame.
void SpringWheelManager::Show() {
    isShow = true;
    RewardPopup::SetAmbient({glow}, true);
    if (auto* g = canvasGroup.Get()) {
        gameObject().SetActive(true);
        g->interactable = true;
        g->blocksRaycasts = true;
        // Stops a fade-out that may still be running, which would otherwise pull the alpha down
        // against this fade-in.
        tween::Kill(g);
        tween::Fade(*g, 1, 0.3f).SetUpdate(true);
    }
    SettingManager::Play(AudioType::POPUP_MENU);
    if (CountdownTimer* timer = countdownTimer.Get()) {
        isFreeSpring = timer->IsComplete();
        // A free spin shows the complete text. So does a running countdown that has not produced
        // its first string yet, until the next update event replaces it.
        if (auto* t = timerText.Get())
            t->SetText(isFreeSpring || timer->timeDistanceString.empty() ? CountdownTimer::kCompleteText
                                                                         : timer->timeDistanceString);
    }
    UpdateSpringStartButton();
}

// Input is blocked at once, while the picture takes 0.1 s to fade. The object itself stays active.
void SpringWheelManager::Hide() {
    isShow = false;
    if (auto* g = canvasGroup.Get()) {
        g->interactable = false;
        g->blocksRaycasts = false;
        tween::Kill(g);
        engine::Ref<SpringWheelManager> self(this);
        tween::Fade(*g, 0, 0.1f).SetUpdate(true).OnComplete([self] {
            // A Show during the fade sets isShow again, and then the glow must keep pulsing.
            if (SpringWheelManager* m = self.Get(); m && !m->isShow)
                RewardPopup::SetAmbient({m->glow}, false);
        });
    } else {
        // Without a canvas group there is no fade to wait for, so the glow stops immediately.
        RewardPopup::SetAmbient({glow}, false);
    }
}

// Switches between the free look and the advert look from isFreeSpring alone. Call it after each
// change of that flag; whether the button can be pressed is up to SpringStartButtonSetActive.
void SpringWheelManager::UpdateSpringStartButton() {
    if (auto* g = timerCaption.Get()) g->SetActive(!isFreeSpring);
    if (auto* g = springStartFree.Get()) g->gameObject().SetActive(isFreeSpring);
    if (auto* g = springStartAds.Get()) g->gameObject().SetActive(!isFreeSpring);
}

// Locks or unlocks the screen around a spin. The close button disappears with the lock, so the
// player cannot use it to leave before the prize is paid. Both looks are dimmed, whichever one is
// visible, so a later switch between them keeps the right alpha.
void SpringWheelManager::SpringStartButtonSetActive(bool on) {
    if (auto* b = springStartButton.Get()) b->SetInteractable(on);
    if (auto* g = springStartFree.Get()) g->alpha = on ? 1.0f : 0.5f;
    if (auto* g = springStartAds.Get()) g->alpha = on ? 1.0f : 0.5f;
    if (auto* b = closeButton.Get()) b->gameObject().SetActive(on);
}

// Asks the timer again instead of assuming a free spin, so the flag follows the timer's own state.
void SpringWheelManager::OnCountdownComplete() {
    if (CountdownTimer* timer = countdownTimer.Get()) isFreeSpring = timer->IsComplete();
    UpdateSpringStartButton();
}

// Handles a press: a free spin starts at once, any other waits for a rewarded advert. Presses
// while the wheel turns are dropped before they are counted or logged.
void SpringWheelManager::OnSpringStart() {
    SpringWheelSystem* wheel = wheelSystem.Get();
    if (!wheel || wheel->IsSpinning()) return;
    const int count = SpringWheelCount();
    // The event carries the count from before this press, so a player's first press logs 0 and
    // stores 1.
    Analytics::AnalyticsManager::LogEvent("spring_wheel", fmt::format("{}", count));
    SetSpringWheelCount(count + 1);
    if (isFreeSpring) {
        ForceSpringStart();
        return;
    }
    engine::Ref<SpringWheelManager> self(this);
    // The result can arrive much later, so the manager and the wheel are looked up again. A failed
    // advert, a destroyed screen or a wheel that is already turning starts no spin.
    RewardedAdFront::ShowRewardedAd(Ads::AdPlacementType::SpringWheel, [self](bool success) {
        SpringWheelManager* m = self.Get();
        if (!success || !m) return;
        if (SpringWheelSystem* w = m->wheelSystem.Get(); w && !w->IsSpinning()) m->ForceSpringStart();
    });
}

// Starts a spin without asking whether it is free or earned; OnSpringStart has settled that. The
// buttons are locked before the wheel moves and are unlocked at the end of OnSpinEndEvent.
void SpringWheelManager::ForceSpringStart() {
    SpringWheelSystem* wheel = wheelSystem.Get();
    if (!wheel) return;
    SpringStartButtonSetActive(false);
    wheel->ForceSpin();
    const float pitch = engine::Random::Range(0.5f, 1.0f);
    SettingManager* sound = SettingManager::Instance;
    // With no SettingManager instance there is no sound source to hold on to, so the sound is
    // requested without the volume fade.
    if (!sound) {
        SettingManager::Play(AudioType::SPRING_WHEEL, pitch);
        return;
    }
    // The wheel's rattle fades to a fifth of its volume as the wheel slows down.
    engine::Ref<Common::SoundSource> source(sound->AudioPlay(AudioType::SPRING_WHEEL, pitch));
    if (!source) return;
    // The fade lasts as long as the spin, 10 s with the wheel's default, so the two end together.
    // The source may be gone before that, hence the check on each step.
    tween::Float(1.0f, 0.2f, float(wheel->spinDuration), [source](float v) {
        if (Common::SoundSource* s = source.Get()) s->SetVolume(v);
    }).SetTarget(this);
}

// Finishes a spin in three steps: the prize pops at once, the cooldown and the payment follow
// after 0.3 s, and the button returns 0.5 s after that.
void SpringWheelManager::OnSpinEndEvent(const WheelPieceInfo& piece) {
    SpringWheelSystem* wheel = wheelSystem.Get();
    WheelPieceUI* drawn = wheel ? wheel->GetWheelPieceUI(piece.index) : nullptr;
    if (!drawn) return;
    engine::Ref<SpringWheelManager> self(this);
    // The coins fly from the icon, or from the whole piece if it has none. A Ref is kept because
    // the object could be destroyed during the pause.
    engine::Ref<GameObject> from(drawn->icon ? &drawn->icon->gameObject() : &drawn->gameObject());
    // Copied out because `piece` is a reference that need not outlive this call, while the payment
    // runs later.
    const int amount = piece.amount;
    // The prize under the pointer jumps out to say it won.
    if (GameObject* prize = from.Get()) {
        // Ends an earlier pop and restores the normal scale, so a pop cut short does not become
        // the starting size of this one. The even loop count brings the yoyo back to where it
        // began.
        tween::Kill(prize->transform());
        prize->transform().SetLocalScale({1, 1, 1});
        tween::Scale(prize->transform(), 1.5f, 0.18f)
            .SetEase(tween::Ease::OutQuad)
            .SetLoops(4, tween::LoopType::Yoyo)
            .SetUpdate(true);
    }
    // The cooldown starts with the payment, so a game closed during the short pause that follows
    // never leaves a paid spin without its cooldown.
    Invoke(
        [self, from, amount] {
            SpringWheelManager* m = self.Get();
            if (!m) return;
            if (CountdownTimer* timer = m->countdownTimer.Get()) timer->SetupTime();
            m->isFreeSpring = false;
            RewardCoinAward::AddCurrency(CurrencyType::COIN, amount, from.Get());
            // The start button stays locked through this second pause, so it becomes usable about
            // 0.8 s after the wheel stopped, in its advert look.
            m->Invoke(
                [self] {
                    SpringWheelManager* mm = self.Get();
                    if (!mm) return;
                    mm->isFreeSpring = false;
                    mm->UpdateSpringStartButton();
                    mm->SpringStartButtonSetActive(true);
                },
                0.5f, true);
        },
        0.3f, true);
}

void SpringWheelManager::Open() {
    if (Instance) Instance->Show();
}

// Reads the cooldown from the same file as the pieces. Without a cooldown object it is 3 hours.
// Once the object exists, a missing field counts as 0 and does not fall back to that default:
// {"minutes": 30} gives 30 minutes, not 3 hours 30.
SpringWheelManager* SpringWheelManager::Create(GameObject* parent) {
    engine::Vec3 cooldown{3, 0, 0};
    const std::string path = engine::DataPaths::Assets() + "/content/wheel_pieces.json";
    if (auto j = engine::AtomicFile::ReadJson(path, "wheel piece table");
        j && j->is_object() && j->contains("cooldown")) {
        const auto& c = (*j)["cooldown"];
        if (c.is_object())
            cooldown = {c.value("hours", 0.0f), c.value("minutes", 0.0f), c.value("seconds", 0.0f)};
    }
    return Create(parent, WheelPieceData::Load(), cooldown);
}

// Builds the screen invisible, with alpha 0, and adds the manager last, when the parts it refers
// to exist. The caller can still set the lobby button on the returned manager before it starts.
SpringWheelManager* SpringWheelManager::Create(GameObject* parent, WheelPieceData pieces,
                                               engine::Vec3 cooldown) {
    GameObject* layer = RewardPopup::CreateLayer("SpinWheel", parent);
    auto* group = layer->GetComponent<ui::CanvasGroup>();
    group->alpha = 0;

    ui::Image* ribbon = ui::CreateImage("Header", layer, "art/popup_header.svg", {860, 160}, {0, 800});
    // Decoration takes no raycasts, here and below, so it cannot swallow presses meant for the
    // buttons.
    ribbon->raycastTarget = false;
    ui::Text* title = RewardPopup::CreateLabel("Title", &ribbon->gameObject(), "Spin Wheel", 64,
                                               Color::White(), {600, 100}, {0, 14});
    title->SetEffect(ui::Text::Effect::Outline, Color::Hex(0x9C430A), 5);

    engine::Ref<GameObject> glowRef;
    // The wheel: a glow, the turning disc with its pieces, the rim with its bulbs, the hub, the pointer.
    const float radius = 380;
    ui::Image* glow =
        ui::CreatePanel("Glow", layer, Color::Hex(0xFFC928).WithAlpha(0.3f), {960, 960}, {0, 120});
    glow->shape = ui::Image::Shape::Circle;
    glow->raycastTarget = false;
    RewardPopup::AddBreath(&glow->gameObject(), 1.06f, 0.9f);
    // A still backing 20 units wider than the wheel, which leaves a 10-unit border around the
    // pieces.
    ui::Image* base =
        ui::CreatePanel("Disc", layer, Color::Hex(0x241B6E), {radius * 2 + 20, radius * 2 + 20}, {0, 120});
    base->shape = ui::Image::Shape::Circle;
    base->raycastTarget = false;
    // This rect is the part that turns. The backing, rim and hub are its siblings, not its
    // children, so they stay still during a spin.
    GameObject* disc = &ui::CreateRect("Wheel", layer, {radius * 2, radius * 2}, {0, 120})->gameObject();
    ui::Image* rim = ui::CreateImage("Rim", layer, "art/rewards/wheel_rim.svg",
                                     {radius * 2 + 110, radius * 2 + 110}, {0, 120});
    rim->raycastTarget = false;
    ui::Image* hub = ui::CreateImage("Hub", layer, "art/rewards/wheel_hub.svg", {190, 190}, {0, 120});
    hub->raycastTarget = false;
    ui::Image* pointer =
        ui::CreateImage("Pointer", layer, "art/rewards/wheel_pointer.svg", {130, 160}, {0, 0});
    // The pivot sits high on the pointer, so a flick swings its lower end. It is set before the
    // position, which then places the pivot: y = 120 + 380 + 40 = 540, just above the wheel's top
    // edge at 500.
    ui::RectTransform::Of(pointer->gameObject())->SetPivot({0.5f, 0.8f});
    pointer->gameObject().transform().SetLocalPosition({0, 120 + radius + 40, 0});
    pointer->raycastTarget = false;

    SpringWheelSystem* wheel = layer->AddComponent<SpringWheelSystem>();
    // Generate reads the piece table, the parent and the radius, so all of them must be set before
    // it is called below.
    wheel->pieceData = std::move(pieces);
    glowRef = &glow->gameObject();
    wheel->wheelCircle = disc;
    // The pieces hang on the same object that Spin rotates, so they turn with it.
    wheel->wheelPiecesParent = disc;
    wheel->spinIndicator = &pointer->gameObject();
    wheel->wheelRadius = radius;
    wheel->Generate();

    // The start button: a free look and an advert look; under it, the cooldown.
    ui::Button* start =
        ui::CreateButton("SpinButton", layer, "art/button_primary.svg", "", {520, 150}, {0, -450});
    // Both looks are children of one button and share its click. Each has its own canvas group,
    // which lets the manager show and dim them separately.
    GameObject* sg = &start->gameObject();
    ui::Text* freeText =
        RewardPopup::CreateLabel("Free", sg, "Spin Free", 56, Color::White(), {460, 100}, {0, 6});
    freeText->SetEffect(ui::Text::Effect::Outline, Color::Hex(0x1B5E14), 5);
    auto* freeGroup = freeText->gameObject().AddComponent<ui::CanvasGroup>();
    GameObject* ads = &ui::CreateRect("Ads", sg, {460, 110})->gameObject();
    auto* adsGroup = ads->AddComponent<ui::CanvasGroup>();
    ui::Image* adIcon = ui::CreateImage("Icon", ads, "art/icon_ad.svg", {84, 84}, {-130, 6});
    adIcon->raycastTarget = false;
    ui::Text* adText =
        RewardPopup::CreateLabel("Label", ads, "Spin", 56, Color::White(), {260, 100}, {50, 6});
    adText->SetEffect(ui::Text::Effect::Outline, Color::Hex(0x1B5E14), 5);

    ui::Text* caption = RewardPopup::CreateLabel("TimerCaption", layer, "Next free spin", 34,
                                                 Color::Hex(0xC8D0F2), {600, 50}, {0, -570}, false);
    ui::Text* timer = RewardPopup::CreateLabel("Timer", layer, CountdownTimer::kCompleteText, 48,
                                               Color::Hex(0xFFC928), {600, 64}, {0, -625});
    timer->SetEffect(ui::Text::Effect::Outline, Color::Hex(0xA35F00), 4);

    ui::Button* close =
        ui::CreateButton("CloseButton", layer, "art/round_close.svg", "", {120, 120}, {420, 820});

    CountdownTimer* countdown = layer->AddComponent<CountdownTimer>();
    // The vector holds hours, minutes and seconds in x, y and z.
    countdown->targetTime = cooldown;
    countdown->timerKey = kTimerKey;

    SpringWheelManager* manager = layer->AddComponent<SpringWheelManager>();
    manager->glow = glowRef;
    manager->canvasGroup = group;
    manager->wheelSystem = wheel;
    manager->countdownTimer = countdown;
    manager->springStartButton = start;
    manager->closeButton = close;
    manager->timerText = timer;
    manager->timerCaption = &caption->gameObject();
    manager->springStartFree = freeGroup;
    manager->springStartAds = adsGroup;
    return manager;
}

} // namespace Kelvane
