#pragma once
// The profile header: the player's picture in the worn frame, the flag, the name, the level bar and
// the balance widgets. The lobby shows one (a press opens the profile screen) and the profile screen
// has one of its own.
//
//   auto* header = Profile::UI::PlayerProfile::Create(lobbyCanvas, {0, 800});
//   header->OnButtonClicked.Subscribe(lobby, [] { Profile::UI::PlayerProfileMenu::Open(); });
//   header->Setup(roster->GetProfileViewInfo(""));
#include "economy/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "profile/ProfileViewInfo.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine::ui
namespace Kelvane {
class CurrencyUI;
}

namespace Profile::UI {

// The level bar (only the slider is used).
struct ProgressionBar {
    engine::Ref<engine::ui::Text> otherText;
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::Slider> slider;
};

class PlayerProfile : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> playerPhoto;
    engine::Ref<engine::ui::Image> photoFrame;
    engine::Ref<engine::ui::Image> flagIcon;
    engine::Ref<engine::ui::Text> playerNameText;
    ProgressionBar levelProgression;
    std::vector<engine::Ref<Kelvane::CurrencyUI>> currencies;
    engine::Event<> OnButtonClicked;

    void Setup(const ProfileViewInfo& viewInfo);
    Kelvane::CurrencyUI* GetCurrencyUI(Kelvane::CurrencyType type) const;

    // A header `width` wide, centred at `position`: picture on the left, name, level bar and coins.
    static PlayerProfile* Create(engine::GameObject* parent, engine::Vec2 position, float width = 980);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
};

} // namespace Profile::UI
