/*
 * Computes where objects stand in their parent chain and lets them move between parents, scenes
 * and sibling positions. Local position, angles and scale are the stored truth; the local, world
 * and inverse matrices are built from them on first read and cached. Setters mark those caches
 * stale down the subtree, and the next read rebuilds only what it needs. The tree itself lives in
 * GameObject's parent and child lists and the scene's root list, so SetParent has to keep these,
 * the scene pointers and the caches in step.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace engine {

// The product applies `o` first, then this one. The fourth row, which is not stored, counts as 0 0
// 0 1, so `o`'s translation passes through this matrix before this translation is added.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        r.m[i][3] = m[i][0] * o.m[0][3] + m[i][1] * o.m[1][3] + m[i][2] * o.m[2][3] + m[i][3];
    }
    return r;
}

Affine Affine::Inverse() const {
    // Most transforms carry no rotation: scale and translation invert per axis.
    if (m[0][1] == 0 && m[0][2] == 0 && m[1][0] == 0 && m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0 &&
        m[0][0] != 0 && m[1][1] != 0 && m[2][2] != 0) {
        // Scale 2 with translation 6 inverts to 0.5 and -3: a point at 1 goes to 8, and 8 * 0.5 -
        // 3 is 1 again. A zero scale fails the test above and reaches the determinant check.
        Affine r;
        for (int i = 0; i < 3; ++i) {
            r.m[i][i] = 1.0f / m[i][i];
            r.m[i][3] = -m[i][3] * r.m[i][i];
        }
        return r;
    }
    // General 3x3 inverse (handles non-uniform scale), then the translation.
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], k = m[2][2];
    // The first row's cofactors serve twice: for the determinant and, divided by it, as the first
    // column of the inverse.
    const float A = e * k - f * h, B = -(d * k - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Affine r;
    if (std::fabs(det) < 1e-12f) {
        // A zero scale collapses the space; fall back to undoing the translation only.
        r.m[0][3] = -m[0][3];
        r.m[1][3] = -m[1][3];
        r.m[2][3] = -m[2][3];
        return r;
    }
    float inv = 1.0f / det;
    r.m[0][0] = A * inv;
    r.m[0][1] = -(b * k - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = B * inv;
    r.m[1][1] = (a * k - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = C * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    for (int i = 0; i < 3; ++i)
        r.m[i][3] = -(r.m[i][0] * m[0][3] + r.m[i][1] * m[1][3] + r.m[i][2] * m[2][3]);
    return r;
}

Affine Affine::TRS(Vec3 t, Vec3 eulerDeg, Vec3 s) {
    if (eulerDeg.x == 0 && eulerDeg.y == 0 && eulerDeg.z == 0) {
        Affine a;
        a.m[0][0] = s.x;
        a.m[1][1] = s.y;
        a.m[2][2] = s.z;
        a.m[0][3] = t.x;
        a.m[1][3] = t.y;
        a.m[2][3] = t.z;
        return a;
    }
    // Rotation order: Z first, then X, then Y (R = Ry * Rx * Rz).
    const float cx = std::cos(eulerDeg.x * kDeg2Rad), sx = std::sin(eulerDeg.x * kDeg2Rad);
    const float cy = std::cos(eulerDeg.y * kDeg2Rad), sy = std::sin(eulerDeg.y * kDeg2Rad);
    const float cz = std::cos(eulerDeg.z * kDeg2Rad), sz = std::sin(eulerDeg.z * kDeg2Rad);
    float R[3][3];
    R[0][0] = cy * cz + sy * sx * sz;
    R[0][1] = -cy * sz + sy * sx * cz;
    R[0][2] = sy * cx;
    R[1][0] = cx * sz;
    R[1][1] = cx * cz;
    R[1][2] = -sx;
    R[2][0] = -sy * cz + cy * sx * sz;
    R[2][1] = sy * sz + cy * sx * cz;
    R[2][2] = cy * cx;
    Affine a;
    // Scale multiplies whole columns because it acts before the rotation.
    for (int i = 0; i < 3; ++i) {
        a.m[i][0] = R[i][0] * s.x;
        a.m[i][1] = R[i][1] * s.y;
        a.m[i][2] = R[i][2] * s.z;
    }
    a.m[0][3] = t.x;
    a.m[1][3] = t.y;
    a.m[2][3] = t.z;
    return a;
}

const Affine& Transform::LocalMatrix() const {
    if (!localValid_) {
        local_ = Affine::TRS(localPosition_, localEuler_, localScale_);
        localValid_ = true;
    }
    return local_;
}

const Affine& Transform::WorldMatrix() const {
    // Reading through the parent validates every ancestor, so a valid world matrix implies valid
    // ones above it; HierarchyChanged relies on this to stop early.
    if (!worldValid_) {
        if (const Transform* p = parent())
            world_ = p->WorldMatrix() * LocalMatrix();
        else
            world_ = LocalMatrix();
        worldValid_ = true;
    }
    return world_;
}

const Affine& Transform::InverseWorldMatrix() const {
    if (!inverseValid_ || !worldValid_) {
        inverse_ = WorldMatrix().Inverse();
        inverseValid_ = true;
    }
    return inverse_;
}

void Transform::HierarchyChanged() {
    worldValid_ = false;
    inverseValid_ = false;
    for (GameObject* c : owner_.children_)
        if (c->transform_.worldValid_) c->transform_.HierarchyChanged();
}

Vec3 Transform::position() const {
    if (const Transform* p = parent()) return p->WorldMatrix().Apply(localPosition_);
    return localPosition_;
}

void Transform::SetPosition(Vec3 p) {
    if (const Transform* par = parent())
        localPosition_ = par->InverseTransformPoint(p);
    else
        localPosition_ = p;
    LocalChanged();
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (const Transform* p = parent(); p; p = p->parent())
        e += p->localEuler_;
    return e;
}

// With ancestors adding up to 30 degrees, asking for 50 stores 20, the reverse of the sum in
// eulerAngles.
void Transform::SetEulerAngles(Vec3 e) {
    Vec3 parentEuler{};
    for (const Transform* p = parent(); p; p = p->parent())
        parentEuler += p->localEuler_;
    localEuler_ = e - parentEuler;
    LocalChanged();
}

// Multiplies scales per axis and leaves rotation out, so under a rotated parent with uneven scale
// it is an approximation.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent())
        s = Scale(s, p->localScale_);
    return s;
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent_;
    return p ? &p->transform_ : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = owner_;
    GameObject* np = newParent ? &newParent->owner_ : nullptr;
    if (np == self.parent_) return;
    // Refuse cycles: an object cannot become a child of its own descendant.
    for (GameObject* g = np; g; g = g->parent_)
        if (g == &self) return;

    // World values have to be read before detaching, while the old parent chain still defines
    // them.
    Vec3 worldPos{}, worldEuler{}, worldScale{};
    if (worldPositionStays) {
        worldPos = position();
        worldEuler = eulerAngles();
        worldScale = lossyScale();
    }
    bool wasActive = self.activeInHierarchy();

    // Detach.
    if (self.parent_) {
        auto& sib = self.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &self), sib.end());
    } else if (self.scene_) {
        auto& roots = self.scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &self), roots.end());
    }
    // An object marked for destruction with its old parent goes at the end of the frame all the same:
    // the parent's destruction no longer reaches it from there.
    if (self.destroying_)
        if (World* w = World::Current()) w->QueueMarked(&self);
    // Attach.
    self.parent_ = np;
    if (np) {
        np->children_.push_back(&self);
        Scene* s = np->scene_;
        // The whole subtree changes scene with the object; a stack of its own replaces recursion,
        // so depth costs no call stack.
        std::vector<GameObject*> stack{&self};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->scene_ = s;
            for (GameObject* c : g->children_)
                stack.push_back(c);
        }
    } else if (self.scene_) {
        self.scene_->roots_.push_back(&self);
    }
    // Drops matrices built through the old parent. With worldPositionStays false no setter runs
    // below, so nothing else would do it.
    if (worldValid_) HierarchyChanged();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vec3 ps = parent() ? parent()->lossyScale() : Vec3::One();
        // World scale 4 under a parent of 2 gives local 2; where the parent's scale is practically
        // zero, the world value is stored as it is.
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        LocalChanged();
    }
    self.PropagateActive(wasActive);
}

int Transform::childCount() const {
    return int(owner_.children_.size());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_.children_[size_t(index)]->transform_;
}

// The lists are edited in place, so index changes reorder the owner's real list. Null means the
// object has neither parent nor scene.
static std::vector<GameObject*>* SiblingList(GameObject& g) {
    if (g.Parent()) return const_cast<std::vector<GameObject*>*>(&g.Parent()->Children());
    if (g.scene()) return const_cast<std::vector<GameObject*>*>(&g.scene()->RootObjects());
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    auto* list = SiblingList(owner_);
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), &owner_);
    return it == list->end() ? 0 : int(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList(owner_);
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), &owner_);
    if (it == list->end()) return;
    list->erase(it);
    // The object is already out of the list, so the range is one shorter: among three siblings,
    // index 3 becomes 2, the last place.
    index = std::clamp(index, 0, int(list->size()));
    list->insert(list->begin() + index, &owner_);
}

void Transform::SetAsLastSibling() {
    auto* list = SiblingList(owner_);
    // One past the last index; SetSiblingIndex clamps it to the end.
    if (list) SetSiblingIndex(int(list->size()));
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* g = owner_.FindChild(path);
    return g ? &g->transform() : nullptr;
}

} // namespace engine
