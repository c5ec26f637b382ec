/*
 * Builds a red strip that mirrors SaveStatus's message. Create lays out the widgets, starts the
 * watch on the preferences and shows the current message; from then on the subscription made in
 * Awake drives Show.
 */
#include "profile/SaveBanner.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/SaveStatus.h"

namespace Profile {

namespace {
constexpr engine::Color kStrip{0.62f, 0.11f, 0.11f, 0.94f};
constexpr engine::Color kWords{1, 1, 1, 1};
constexpr int kFontSize = 36;
constexpr float kMargin = 24;
} // namespace

SaveBanner* SaveBanner::Create(engine::GameObject* parent) {
    using namespace engine::ui;
    RectTransform* root = CreateRect("SaveBanner", parent, {0, kHeight});
    root->SetAnchors({0, 1}, {1, 1});
    root->SetPivot({0.5f, 1});
    // Hung from the top edge with a margin of 24: the offsets -120 and -24 leave a strip 96 high.
    root->SetOffsetMin({kMargin, -kHeight - kMargin});
    root->SetOffsetMax({-kMargin, -kMargin});

    Image* strip = CreatePanel("Panel", &root->gameObject(), kStrip, {0, kHeight}, {}, 24);
    strip->raycastTarget = false;
    strip->rectTransform().SetStretch();
    Text* words = CreateText("Text", &strip->gameObject(), "", kFontSize, kWords, {0, kHeight});
    words->rectTransform().SetStretch(kMargin, 0, kMargin, 0);
    words->SetAlignment(TextAnchor::MiddleCenter);
    words->raycastTarget = false;

    auto* banner = root->gameObject().AddComponent<SaveBanner>();
    banner->panel = &strip->gameObject();
    banner->text = words;
    SaveStatus::WatchPreferences();
    // OnChanged is raised only on a change, so a failure from before this banner existed has to be
    // fetched here.
    banner->Show(SaveStatus::Message());
    return banner;
}

void SaveBanner::Awake() {
    SaveStatus::OnChanged().Subscribe(this, [this](const std::string& message) { Show(message); });
}

void SaveBanner::Show(const std::string& message) {
    // Both pointers are null until Create fills them in, which is after the component has been
    // added.
    if (text) text->SetText(message);
    if (panel) panel->SetActive(!message.empty());
}

} // namespace Profile
