#pragma once
// The static front of the toast: a short message that slides in and out again.
//
// Without a toast in the running scenes the message is dropped. The toast component plugs itself
// in with SetShowBackend when it is created and takes itself out with SetShowBackend({}).
#include "platform/core/Math.h"

#include <functional>
#include <string>

namespace Kelvane::Common {

class ToastMessage {
public:
    using ShowBackend =
        std::function<void(const std::string& messageInfo, engine::Color color, float duration)>;

    static void Show(const std::string& messageInfo, engine::Color color, float duration);

    static void SetShowBackend(ShowBackend backend);
    static bool HasShowBackend();
};

} // namespace Kelvane::Common
