/*
 * Shares shareData through the plugged-in share sheet, or copies its text to the clipboard when
 * none is set, and reports the result to the callback on the clipboard path.
 */
#include "shell/ShareManager.h"

#include "platform/services/SystemLinks.h"
#include "shell/ToastMessage.h"

#include <utility>

namespace Kelvane::Common {

ShareManager* ShareManager::Instance = nullptr;

namespace {
ShareManager::ShareSheet& Sheet() {
    // Built on first use, so a sheet can be set before any ShareManager exists.
    static ShareManager::ShareSheet sheet;
    return sheet;
}
} // namespace

void ShareManager::SetShareSheet(ShareSheet sheet) {
    Sheet() = std::move(sheet);
}

void ShareManager::Awake() {
    Instance = this;
}

void ShareManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShareManager::GameShare(Callback callback) {
    if (ShareSheet sheet = Sheet()) {
        sheet(shareData, std::move(callback));
        return;
    }
    std::string text = shareData.message;
    // The space goes in only between two non-empty parts, so an address alone has no leading
    // blank.
    if (!shareData.url.empty()) text += (text.empty() ? "" : " ") + shareData.url;
    bool copied = engine::services::SystemLinks::SetClipboardText(text);
    if (copied) ToastMessage::Show(kCopiedText, ToastMessage::kYellow, 2);
    if (callback) callback(copied, copied ? "clipboard" : "");
}

} // namespace Kelvane::Common
