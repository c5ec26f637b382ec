#pragma once
// Position, rotation (Euler degrees) and scale of a game object, relative to its parent.
// World values compose the parent chain: scale, then rotation (Z, then X, then Y), then translation.
#include "platform/core/Math.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Column-major affine 3x4 matrix: world = M * local.
struct Affine {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    Vec3 Apply(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Vec3 ApplyVector(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
    }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
    static Affine TRS(Vec3 t, Vec3 eulerDeg, Vec3 s);
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        LocalChanged();
    }
    Vec3 position() const;
    void SetPosition(Vec3 p);

    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) {
        localEuler_ = e;
        LocalChanged();
    }
    // World Euler angles. Exact for rotations about the view (Z) axis, which is all a 2-D game uses;
    // for other axes it sums the chain, which is what a flat board needs.
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 e);

    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        LocalChanged();
    }
    void SetLocalScale(float s) { SetLocalScale(Vec3{s, s, s}); }
    Vec3 lossyScale() const;

    Transform* parent() const;
    // Re-parent. worldPositionStays keeps the world position, rotation and scale; otherwise the local
    // values are kept. A null parent makes the object a root of its scene.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    // A descendant by path of child names joined with '/', or null.
    Transform* Find(std::string_view path) const;

    Affine localToWorldMatrix() const { return WorldMatrix(); }
    Affine worldToLocalMatrix() const { return InverseWorldMatrix(); }
    Vec3 TransformPoint(Vec3 p) const { return WorldMatrix().Apply(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return InverseWorldMatrix().Apply(p); }

private:
    // The matrices are remembered until something they depend on changes. A transform whose world
    // matrix is stale has every descendant stale too, so marking stops at the first stale one.
    const Affine& LocalMatrix() const;
    const Affine& WorldMatrix() const;
    const Affine& InverseWorldMatrix() const;
    void LocalChanged() {
        localValid_ = false;
        if (worldValid_) HierarchyChanged();
    }
    // The world matrix of this transform and of its whole subtree is stale (a local value or a
    // parent changed).
    void HierarchyChanged();

    // What a world position reads comes first, together.
    GameObject& owner_;
    mutable bool localValid_ = false, worldValid_ = false, inverseValid_ = false;
    mutable Affine world_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    mutable Affine local_, inverse_;
};

} // namespace engine
