#pragma once
// The static front of the confirmation dialog: a title, a message and up to two buttons.
//
// Without a dialog in the running scenes a request is dropped and neither action runs. The dialog
// component plugs itself in with SetBackend when it is created and takes itself out with
// SetBackend({}). The buttons never close the dialog by themselves: an action calls HideMessage.
#include <functional>
#include <string>

namespace Kelvane::Common {

class ConfirmationMenu {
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

    static void ShowMessage(const std::string& title, const std::string& message, Action onSuccess,
                            Action onCancel = {}, const std::string& successButton = {},
                            const std::string& cancelButton = {});
    static void HideMessage();

    static void SetBackend(Backend backend);
    static bool HasBackend();
};

} // namespace Kelvane::Common
