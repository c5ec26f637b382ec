#pragma once
// The rate-us dialog: five stars with names, a submit and a "not now" button. Submitting hands the
// chosen star to whoever listens (the lobby decides between the store review and feedback).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine::ui

namespace Kelvane::Common {

class RateStart;

class RateUsMenu final : public engine::Component {
public:
    static RateUsMenu* Instance;

    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::RectTransform> popupPanel;
    engine::Ref<engine::ui::Button> submitButton;
    engine::Ref<engine::ui::Button> notNowButton;
    std::vector<engine::Ref<RateStart>> starts;
    std::vector<std::string> starNames;
    int currentStar = -1;
    engine::Event<int> OnSubmitButtonClicked;

    void Show();
    void Hide(float duration);
    void SetActive(bool active);
    // Star `index` chosen: it and every star before it light up (-1: none).
    void OnButtonClicked(int index);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace Kelvane::Common
