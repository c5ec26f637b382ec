#pragma once
// Opens the game's outside links in the browser. Every request is logged as a button event, also
// when no address is configured for it.
#include "platform/core/Component.h"
#include "shell/UrlData.h"

#include <string>
#include <vector>

namespace Kelvane::Common {

class UrlManager final : public engine::Component {
public:
    static UrlManager* Instance;
    std::vector<UrlData> OpenUrlDatas;

    static void Open(UrlType type);
    // [{"type": "PRIVACY_POLICY", "url": "https://..."}]; bad rows are logged and skipped.
    static std::vector<UrlData> LoadUrlDatas(const std::string& contentFile);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Kelvane::Common
