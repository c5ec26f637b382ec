/*
 * Connects a component to the current world: enabling runs the activation hooks, and timed work
 * goes to the world's scheduler under the component's Id(), by which it is later stopped. Without
 * a current world these calls start nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

Component::~Component() {
    if (World* w = World::Current()) w->ForgetComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    World* w = World::Current();
    // The flag is already stored, but hooks wait: on an inactive object the change causes no
    // callback yet, and a component being destroyed gets none from here.
    if (!w || !owner_ || !owner_->activeInHierarchy() || destroying_) return;
    if (value) {
        GameObject::Activate(*w, this);
    } else if (enabledCalled_) {
        // Cleared before the hook, so a nested disable inside OnDisable does not deliver it twice.
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    World* w = World::Current();
    if (!w || destroying_ || !isActiveAndEnabled()) return {}; // an inactive component runs no routines
    return w->scheduler().Start(Id(), std::move(routine));
}

void Component::StopCoroutine(RoutineHandle& handle) {
    if (World* w = World::Current()) w->scheduler().Stop(handle.id);
    // Reset even without a world, so the caller does not keep a stale handle.
    handle = {};
}

void Component::StopAllCoroutines() {
    if (World* w = World::Current()) w->scheduler().StopAll(Id());
}

void Component::Invoke(std::function<void()> fn, float delaySeconds, bool unscaled) {
    if (World* w = World::Current()) w->scheduler().After(Id(), delaySeconds, std::move(fn), unscaled);
}

void Component::CancelInvoke() {
    if (World* w = World::Current()) w->scheduler().CancelCalls(Id());
}

} // namespace engine
