#pragma once
// A gentle breathing scale for things that ask to be pressed (a free gift, a play button).
#include "platform/core/Component.h"

namespace Kelvane::Common {

class YoyoScale final : public engine::Component {
public:
    bool ScaleOnAwake = true;
    float delayTime = 0;
    float scale = 1.2f;
    float time = 1;
    int loopCount = -1; // endless

    void Play();

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace Kelvane::Common
