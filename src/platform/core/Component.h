#pragma once
// Base of every behaviour attached to a game object. The engine calls the hooks:
//   Awake      once, when the object is first active in the hierarchy (at once if it already is)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before the first Update it receives
//   Update / LateUpdate   every frame while active and enabled
//   OnDisable  when it stops being active and enabled
//   OnDestroy  when it is destroyed (at the end of the frame in which Destroy was called)
//   OnApplicationPause(paused), OnApplicationQuit
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    // Timed routines owned by this component; they stop when it is destroyed or its object is
    // deactivated, or through StopCoroutine / StopAllCoroutines.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();
    // A delayed call owned by this component (scaled time unless unscaled is set).
    void Invoke(std::function<void()> fn, float delaySeconds, bool unscaled = false);
    void CancelInvoke();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults note that the component has no per-frame work, so the world stops calling them.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Called once the component is fully built and attached, before Awake (engine use).
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr; // the owner's, kept beside it for the many readers
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable delivered and OnDisable not yet
    bool destroying_ = false;
    size_t worldIndex_ = SIZE_MAX;
    bool noUpdate_ = false, noLateUpdate_ = false; // the default hooks ran: nothing to do per frame
    bool dormant_ = false; // kept in the world's list of components without frame work
};

// A service reached through a static Instance that it sets when created and clears when destroyed.
// The newest one wins when two exist; destroying an older one leaves the newest in place.
template <class T> class Service : public Component {
public:
    static T* Instance;

protected:
    void OnAttached() override {
        Instance = static_cast<T*>(this);
        self_ = this;
    }
    ~Service() override {
        if (self_ == this) {
            Instance = nullptr;
            self_ = nullptr;
        }
    }

private:
    static inline const Component* self_ = nullptr;
};
template <class T> T* Service<T>::Instance = nullptr;

} // namespace engine
