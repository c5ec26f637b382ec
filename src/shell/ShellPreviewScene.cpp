/*
 * Builds scenes for trying out the shell's popups by hand or opening one automatically.
 * RegisterShellPreviewScenes pairs each scene name with an optional opening function; when a scene
 * loads, Build adds the shell services, lays out a button per popup and, if it was given a
 * function, attaches OpenOnStart to run it. The buttons and the automatic scenes share the same
 * small helpers, which reach the popups through their static functions or instances.
 */
#include "shell/ShellPreviewScene.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "shell/AdsSystem.h"
#include "shell/ButtonEffect.h"
#include "shell/ConfirmationMenu.h"
#include "shell/NetworkConnection.h"
#include "shell/RateUsMenu.h"
#include "shell/SettingMenu.h"
#include "shell/ShareManager.h"
#include "shell/ToastMessage.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Kelvane::Common {

using namespace engine;
using namespace engine::ui;

namespace {

void OpenSettings(bool match) {
    SettingMenu::Show(match);
}

// Both answers do nothing but close the message, so either button can be tried without leaving the
// scene.
void Confirm() {
    ConfirmationMenu::ShowMessage(
        "Quit Game", "Are You Sure You Want To \n Leave The Game ?", [] { ConfirmationMenu::HideMessage(); },
        [] { ConfirmationMenu::HideMessage(); });
}

void Toast() {
    ToastMessage::Show("Not Enough Coins", ToastMessage::kYellow, 2);
}

void RateUs() {
    if (RateUsMenu::Instance) RateUsMenu::Instance->Show();
}

void Interstitial() {
    if (Ads::AdsSystem* ads = Ads::AdsSystem::Instance)
        ads->ShowInterstitialAd(Ads::AdPlacementType::GameStart, 0, [](bool ok) {
            // The toast appears whether or not an advert was shown, which makes both outcomes of
            // the callback visible.
            ToastMessage::Show(ok ? "Advert shown, on we go" : "No advert, on we go", ToastMessage::kYellow,
                               2);
        });
}

void Rewarded() {
    if (Ads::AdsSystem* ads = Ads::AdsSystem::Instance)
        ads->ShowRewardedAd(Ads::AdPlacementType::LobbyFreeCoin, [](bool ok) {
            if (ok)
                ToastMessage::Show("+100 coins!", ToastMessage::kYellow, 2);
            else
                ToastMessage::Show("No reward this time", {1, 0.3f, 0.25f, 1}, 2);
        });
}

void Share() {
    // An empty callback is accepted: GameShare tests it before calling on the clipboard path.
    if (ShareManager::Instance) ShareManager::Instance->GameShare({});
}

// Opens one popup a moment after the scene starts.
class OpenOnStart final : public Component {
public:
    std::function<void()> open;

protected:
    void Start() override {
        // The wait matters because SettingMenu::Start hides the popup and switches its canvas off;
        // opening it before that had run would be undone at once.
        Invoke(
            [this] {
                if (open) open();
            },
            0.3f, true);
    }
};

// Shows the connectivity state on the preview screen.
class NetworkLine final : public Component {
public:
    Ref<Text> text;

protected:
    void Update() override {
        // The text is written again on every update, so a change of state appears without any
        // subscription. IsAvailable is read only when a NetworkConnection exists; otherwise the
        // line says that nothing was checked.
        if (Text* t = text.Get())
            t->SetText(NetworkConnection::Instance
                           ? (NetworkConnection::IsAvailable ? "Network: online" : "Network: offline")
                           : "Network: not checked");
    }
};

void Build(const ShellServicesOptions& options, std::function<void()> open) {
    GameObject* system = GameObject::Create("Shell");
    // The services come first because the rest of the scene depends on them: the banner request
    // below looks up AdsSystem's instance straight away.
    AddShellServices(*system, options);

    Canvas* canvas = CreateCanvas("Preview");
    GameObject* c = &canvas->gameObject();
    Image* bg = CreateImage("Background", c, "art/background.svg", {1080, 1920});
    RectTransform::Of(bg->gameObject())->SetStretch();
    Text* title = CreateText("Title", c, "Shell preview", 64, Color::White(), {900, 100});
    RectTransform::Of(title->gameObject())->Place({0.5f, 1}, {0.5f, 1}, {0, -80}, {900, 100});
    title->SetBold(true);

    std::vector<std::pair<std::string, std::function<void()>>> buttons{
        {"Settings", [] { OpenSettings(false); }},
        {"Match settings", [] { OpenSettings(true); }},
        {"Confirm", Confirm},
        {"Toast", Toast},
        {"Rate us", RateUs},
        {"Interstitial", Interstitial},
        {"Rewarded", Rewarded},
        {"Share", Share},
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Two columns, filled row by row: even indexes go left and odd ones right, and the integer
        // division i / 2 gives the row. Index 5, the Interstitial button, lands at x 240 and y 560
        // - 2 * 190 = 180.
        float x = i % 2 == 0 ? -240.0f : 240.0f;
        float y = 560.0f - float(i / 2) * 190.0f;
        Button* b = CreateButton(buttons[i].first + "Button", c,
                                 i % 2 ? "art/button_secondary.svg" : "art/button_primary.svg",
                                 buttons[i].first, {440, 140}, {x, y}, 44);
        b->gameObject().AddComponent<ButtonEffect>();
        b->onClick.AddListener(buttons[i].second);
    }
    Text* net = CreateText("Network", c, "", 40, Color::White(), {900, 80}, {0, -300});
    c->AddComponent<NetworkLine>()->text = net;
    // Without an advert system the scene is still built, just with no banner.
    if (Ads::AdsSystem::Instance) Ads::AdsSystem::Instance->ShowBanner();
    // Plain ShellPreview passes an empty function, so it gets no OpenOnStart and waits for a
    // button press.
    if (open) c->AddComponent<OpenOnStart>()->open = std::move(open);
}

} // namespace

void RegisterShellPreviewScenes(const ShellServicesOptions& options) {
    std::vector<std::pair<std::string, std::function<void()>>> scenes{
        {"ShellPreview", {}},
        {"ShellPreview.Settings", [] { OpenSettings(false); }},
        {"ShellPreview.MatchSettings", [] { OpenSettings(true); }},
        {"ShellPreview.Confirm", Confirm},
        {"ShellPreview.Toast", Toast},
        {"ShellPreview.RateUs",
         [] {
             // The menu has to be open before the choice is passed to it, so the scene shows the
             // popup with a rating already picked.
             RateUs();
             if (RateUsMenu::Instance) RateUsMenu::Instance->OnButtonClicked(3);
         }},
        {"ShellPreview.Interstitial", Interstitial},
        {"ShellPreview.Rewarded", Rewarded},
    };
    for (auto& [name, open] : scenes)
        SceneManager::Register(name, [options, open = open](Scene&) { Build(options, open); });
}

} // namespace Kelvane::Common
