#pragma once
// Spreads the active children of an object evenly around its centre, in a row or a column, each
// sliding into place a little after the one before.
#include "platform/core/Component.h"

#include <cstdint>
#include <vector>

namespace Kelvane::Common {

enum class LayoutType : int32_t { NONE = 0, HORIZONTAL = 1, VERTICAL = 2 };

class GroupLayout final : public engine::Component {
public:
    float Spacing = 100;
    Common::LayoutType LayoutType = Common::LayoutType::NONE;
    bool m_IsUpdate = false; // lay out again every frame
    std::vector<engine::GameObject*> childList;

    void UpdatePosition();
    // Where child k of n lands along the axis (before the sign flip of the layout).
    static float Offset(int k, int n, float spacing);

protected:
    void Start() override;
    void Update() override;
};

} // namespace Kelvane::Common
