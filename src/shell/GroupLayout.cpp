/*
 * Spreads the active children evenly about the parent's origin along one axis, once at the start
 * and again on each Update while m_IsUpdate is set. UpdatePosition collects the children, and
 * Offset gives each its slot to glide to.
 */
#include "shell/GroupLayout.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace Kelvane::Common {

namespace tw = engine::tween;

void GroupLayout::Start() {
    UpdatePosition();
}

void GroupLayout::Update() {
    if (m_IsUpdate) UpdatePosition();
}

float GroupLayout::Offset(int k, int n, float spacing) {
    // Both cases centre the row: with spacing 10, three children get -10, 0, 10 and four get -15,
    // -5, 5, 15.
    float start = (n % 2 == 1) ? -float(n / 2) * spacing : -0.5f * spacing * float(n - 1);
    return start + float(k) * spacing;
}

void GroupLayout::UpdatePosition() {
    if (LayoutType == LayoutType::NONE) return;
    childList.clear();
    for (engine::GameObject* c : gameObject().Children())
        if (c->activeInHierarchy()) childList.push_back(c);
    int n = int(childList.size());
    float start = Offset(0, n, Spacing);
    for (engine::GameObject* c : childList) {
        engine::Vec3 p = c->transform().localPosition();
        c->transform().SetLocalPosition({p.x, start, p.z});
    }
    for (int k = 0; k < n; ++k) {
        engine::Transform& t = childList[size_t(k)]->transform();
        engine::Vec3 p = t.localPosition();
        float v = Offset(k, n, Spacing);
        engine::Vec3 to =
            LayoutType == LayoutType::HORIZONTAL ? engine::Vec3{-v, p.y, p.z} : engine::Vec3{p.x, -v, p.z};
        tw::Kill(t);
        // Each child starts 0.1 seconds after the one before.
        tw::LocalMove(t, to, 0.3f).SetEase(tw::Ease::OutBack).SetDelay(float(k) * 0.1f);
    }
}

} // namespace Kelvane::Common
