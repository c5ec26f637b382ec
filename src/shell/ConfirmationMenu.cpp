#include "shell/ConfirmationMenu.h"

#include <utility>

namespace Kelvane::Common {

namespace {
ConfirmationMenu::Backend& Current() {
    static ConfirmationMenu::Backend backend;
    return backend;
}
} // namespace

void ConfirmationMenu::ShowMessage(const std::string& title, const std::string& message, Action onSuccess,
                                   Action onCancel, const std::string& successButton,
                                   const std::string& cancelButton) {
    if (auto show = Current().showMessage)
        show(title, message, std::move(onSuccess), std::move(onCancel), successButton, cancelButton);
}

void ConfirmationMenu::HideMessage() {
    if (auto hide = Current().hideMessage) hide();
}

void ConfirmationMenu::SetBackend(Backend backend) {
    Current() = std::move(backend);
}

bool ConfirmationMenu::HasBackend() {
    return bool(Current().showMessage);
}

} // namespace Kelvane::Common
