#pragma once
// The confirmation dialog: a title, a message and up to two buttons.
//
// ShowMessage and HideMessage are the static front. Without a dialog in the running scenes a request
// is dropped and neither action runs. The dialog plugs itself in with SetBackend when it is created
// and takes itself out with SetBackend({}) (a test may plug in its own). The buttons never close the
// dialog by themselves: an action calls HideMessage. A second request while one is showing replaces
// it, with the new texts and only the new actions.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <functional>
#include <string>

namespace engine::ui {
class CanvasGroup;
class Image;
} // namespace engine::ui

namespace Kelvane::Common {

class ConfirmationMessagePanel;

class ConfirmationMenu final : public engine::Component {
public:
    using Action = std::function<void()>;

    struct Backend {
        // Empty button captions mean the dialog's own ("YES" and "NO"); an absent action hides its button.
        std::function<void(const std::string& title, const std::string& message, Action onSuccess,
                           Action onCancel, const std::string& successButton,
                           const std::string& cancelButton)>
            showMessage;
        std::function<void()> hideMessage;
    };

    static ConfirmationMenu* Instance;
    static engine::Event<bool> OnMenuShowEvent;
    // Set while the dialog stands for the get-a-six offer of a match.
    static bool isSixDiceActive;

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<ConfirmationMessagePanel> messagePanel;

    static void ShowMessage(const std::string& title, const std::string& message, Action onSuccess,
                            Action onCancel = {}, const std::string& successButton = {},
                            const std::string& cancelButton = {});
    static void HideMessage();
    static void HideDiceSix();
    void Hide();
    bool IsShown() const { return shown_; }

    static void SetBackend(Backend backend);
    static bool HasBackend();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DoShow(const std::string& title, const std::string& message, Action onSuccess, Action onCancel,
                const std::string& successButton, const std::string& cancelButton);
    void DoHide();
    void SetCanvasShown(bool shown);

    bool shown_ = false;
};

} // namespace Kelvane::Common
