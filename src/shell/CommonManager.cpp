#include "shell/CommonManager.h"

#include "platform/tween/Tween.h"
#include "shell/LoadingMenu.h"
#include "shell/SceneController.h"

namespace Kelvane::Common {

void CommonManager::Awake() {
    LoadingMenu::Show();
    // The scene is read when the call runs, so whoever builds the system scene can still choose it.
    engine::tween::DelayedCall(kFirstLoadDelay, [this] {
        SceneController::LoadScene(firstScene, [] { LoadingMenu::Hide(); });
    }).SetTarget(this);
}

} // namespace Kelvane::Common
