#pragma once
// A named object in a scene: a transform, an active flag, children and components.
// Objects are created with GameObject::Create and destroyed with GameObject::Destroy; destruction is
// deferred to the end of the frame. Hold a Ref<GameObject> to any object that may die before you.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
public:
    // A new active object. With no parent it becomes a root of the scene being built, or of the
    // active scene.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // Marks an object (with its children) or a component for destruction at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Destruction after a delay in seconds of scaled time.
    static void Destroy(GameObject* object, float delay);

    // First active object with this name in any loaded scene (roots first, then level by level).
    static GameObject* Find(std::string_view name);
    // An object by path from a scene root: "Root/Child/Leaf". A leading '/' is allowed.
    static GameObject* FindByPath(std::string_view path);

    ~GameObject() override;

    // Objects come and go by the hundred with every scene, so their blocks are kept for reuse.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string Path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const {
        return cachedEpoch_ == hierarchyEpoch_ ? cachedActive_ : ComputeActiveInHierarchy();
    }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // A child by relative path ("Child/Leaf"), or null.
    GameObject* FindChild(std::string_view path) const;
    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }

    template <class T, class... A> T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class Component;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents(out);
        for (GameObject* ch : children_)
            ch->CollectInChildren(out, includeInactive);
    }
    bool ComputeActiveInHierarchy() const;
    void PropagateActive(bool wasActive);
    static void Activate(World& w, Component* c);
    static void Deactivate(World& w, Component* c);

    std::string name_;
    bool activeSelf_ = true;
    // activeInHierarchy, remembered until any object's active flag or parent changes (the epoch).
    mutable bool cachedActive_ = false;
    mutable uint64_t cachedEpoch_ = 0;
    static inline uint64_t hierarchyEpoch_ = 1;
    bool destroying_ = false;
    GameObject* parent_ = nullptr; // beside the transform, which reads it for every world value
    Transform transform_;
    Scene* scene_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

} // namespace engine
