#pragma once
// Sharing the game. There is no share sheet on the desktop: the text and address go to the clipboard
// and a toast says so. A phone build plugs its share sheet in with SetShareSheet.
#include "platform/core/Component.h"

#include <functional>
#include <string>

namespace Kelvane::Common {

struct ShareData {
    std::string subject;
    std::string message;
    std::string url;
};

class ShareManager final : public engine::Component {
public:
    // The share sheet's answer: whether it was shared, and where to (empty when unknown).
    using Callback = std::function<void(bool result, const std::string& shareTarget)>;
    using ShareSheet = std::function<void(const ShareData&, Callback)>;
    static constexpr const char* kCopiedText = "Copied! Paste it to share";

    static ShareManager* Instance;
    ShareData shareData;

    void GameShare(Callback callback);
    static void SetShareSheet(ShareSheet sheet);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Kelvane::Common
