/*
 * Connects the button's click to UrlManager, reading type at the click, so it may be set after
 * Start.
 */
#include "shell/OpenURLButton.h"

#include "platform/ui/Button.h"
#include "shell/UrlManager.h"

namespace Kelvane::Common {

void OpenURLButton::Start() {
    if (!Button) Button = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = Button.Get()) b->onClick.AddListener([this] { UrlManager::Open(type); });
}

} // namespace Kelvane::Common
