/*
 * Builds the object tree and delivers component hooks as objects become active or inactive. Create
 * links an object under its parent or into a scene's roots, Attach adds components, and SetActive
 * sends the change down the subtree through PropagateActive, which ends in Activate or Deactivate
 * for each component. Hooks may destroy or toggle anything, so code that continues after one looks
 * its target up again by id. Destroy hands the work to the current world and does nothing without
 * one. Cached active states share one static epoch, which must rise whenever an active flag or
 * parent changes.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/core/WorldInternal.h"

#include <algorithm>

namespace engine {

namespace {
// Released object blocks, linked through their first bytes. Sanitizer builds hand every block back
// to the heap so a use after destruction is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define LUDO_ENGINE_OBJECT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUDO_ENGINE_OBJECT_POOL 0
#endif
#endif
#ifndef LUDO_ENGINE_OBJECT_POOL
#define LUDO_ENGINE_OBJECT_POOL 1
#endif
struct FreeObjectBlock {
    FreeObjectBlock* next;
};
// The list has no lock, so objects must be created and freed on one thread.
FreeObjectBlock* freeObjectBlocks = nullptr;
} // namespace

void* GameObject::operator new(size_t size) {
#if LUDO_ENGINE_OBJECT_POOL
    // The block freed last is handed out first. The size test matches the one in operator delete,
    // so every listed block is exactly one GameObject long.
    if (size == sizeof(GameObject) && freeObjectBlocks) {
        FreeObjectBlock* b = freeObjectBlocks;
        freeObjectBlocks = b->next;
        return b;
    }
#endif
    return ::operator new(size);
}

void GameObject::operator delete(void* block, size_t size) {
#if LUDO_ENGINE_OBJECT_POOL
    if (block && size == sizeof(GameObject)) {
        auto* b = static_cast<FreeObjectBlock*>(block);
        b->next = freeObjectBlocks;
        freeObjectBlocks = b;
        return;
    }
#endif
    ::operator delete(block, size);
}

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children die with their parent; their hooks were delivered by the world before this.
    auto kids = std::move(children_);
    // The list was moved out first, so children_ is already empty while the children die, and each
    // child loses its parent link before its own destructor runs.
    for (GameObject* c : kids) {
        c->parent_ = nullptr;
        delete c;
    }
    // Components go in reverse order of attachment.
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    World* w = World::Current();
    auto* g = new GameObject(std::move(name));
    if (parent) {
        g->parent_ = parent;
        g->scene_ = parent->scene_;
        parent->children_.push_back(g);
    } else if (w) {
        // A scene under construction wins over the active one, so objects made while loading land
        // in the scene being loaded. With neither, the object has no scene and no root list holds
        // it.
        Scene* s = w->scenes_->building ? w->scenes_->building : w->scenes_->active;
        g->scene_ = s;
        if (s) s->roots_.push_back(g);
    }
    return g;
}

// The destroying_ test makes a second call for the same object harmless.
void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    if (World* w = World::Current()) w->ScheduleDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    if (World* w = World::Current()) w->ScheduleDestroy(component);
}

void GameObject::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay <= 0) return Destroy(object);
    World* w = World::Current();
    if (!w) return;
    // The id is captured instead of the pointer because the object may die during the delay. Find
    // then gives null, which Destroy ignores.
    ObjectId id = object->Id();
    w->scheduler().After(id, delay, [id] { Destroy(static_cast<GameObject*>(Object::Find(id))); });
}

bool GameObject::ComputeActiveInHierarchy() const {
    // Through the parent's remembered answer, so a walk over a subtree asks each ancestor once.
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
    cachedActive_ = active;
    cachedEpoch_ = hierarchyEpoch_;
    return active;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // The old answer must be read before the flag changes, since PropagateActive compares it with
    // the new one. Under an inactive parent both are false and no hook runs.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    ++hierarchyEpoch_;
    PropagateActive(was);
}

// Delivers Awake/OnEnable or OnDisable to this subtree after its active-in-hierarchy state changed.
void GameObject::PropagateActive(bool wasActive) {
    ++hierarchyEpoch_; // a flag or a parent changed: every remembered answer is stale
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    World* w = World::Current();
    if (!w) return;
    // The subtree is listed before any hook runs, because hooks may add, move or destroy objects
    // and so upset a walk in progress.
    SubtreeScratch lists;
    std::vector<ObjectId>& order = lists->objects;
    std::vector<GameObject*>& stack = lists->stack;
    stack.push_back(this);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g->Id());
        // Pushing children in reverse makes them pop in their own order: a parent with children A
        // and B is visited as parent, A, A's children, B. A child whose own flag is off is skipped
        // with its subtree, since it was inactive before and stays so.
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it)
            if ((*it)->activeSelf_) stack.push_back(*it);
    }
    std::vector<ObjectId>& comps = lists->comps;
    for (ObjectId id : order) {
        auto* g = static_cast<GameObject*>(Object::Find(id));
        if (!g) continue;
        // Ids are copied per object for the same reason: a hook may attach or remove components
        // while this list is being worked through.
        comps.clear();
        for (auto& c : g->components_)
            comps.push_back(c->Id());
        for (ObjectId cid : comps) {
            auto* c = static_cast<Component*>(Object::Find(cid));
            if (!c || c->destroying_) continue;
            if (c->owner_->activeInHierarchy() != now) continue; // changed again by a hook
            if (now)
                Activate(*w, c);
            else
                Deactivate(*w, c);
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->transform_ = &transform_;
    // Most objects carry a few components: one block for them instead of growing one by one.
    if (components_.capacity() == 0) components_.reserve(4);
    components_.push_back(std::move(c));
    raw->OnAttached();
    World* w = World::Current();
    if (!w) return;
    // Registration comes before activation, so the world already knows the component when Awake
    // runs. Under an inactive object Awake waits until the object first becomes active.
    w->RegisterComponent(raw);
    if (activeInHierarchy()) Activate(*w, raw);
}

void GameObject::Activate(World& w, Component* c) {
    ObjectId id = c->Id();
    if (!c->awoken_) {
        // Set before the call, so a hook that toggles the object cannot bring a second Awake.
        c->awoken_ = true;
        c->Awake();
        c = static_cast<Component*>(Object::Find(id));
        // Awake may have destroyed the component or switched its object off. In the second case
        // OnEnable and the start are left for the next activation.
        if (!c || !c->owner_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
        c = static_cast<Component*>(Object::Find(id));
        if (!c) return;
    }
    if (!c->started_) w.QueueStart(c);
}

void GameObject::Deactivate(World& w, Component* c) {
    // OnDisable pairs with a delivered OnEnable, so a component that was never enabled does not
    // hear it.
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    // Routines stop when their object is deactivated; delayed calls carry on.
    w.scheduler().StopAll(c->Id());
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* g = parent_; g; g = g->parent_)
        p = g->name_ + "/" + p;
    return p;
}

static GameObject* FindIn(const std::vector<GameObject*>& list, std::string_view name) {
    for (GameObject* g : list)
        if (!g->IsDestroying() && g->name() == name) return g;
    return nullptr;
}

// Empty parts are skipped, so "A//B" equals "A/B", and an empty path gives this object itself.
// Each step takes the first match without going back: if two children are called A, only the first
// is searched for B.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) cur = FindIn(cur->children_, part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* s : SceneManager::LoadedScenes()) {
        // The list serves as a queue and grows while it is read, which gives the level-by-level
        // order. An inactive object is passed over with everything below it.
        std::vector<GameObject*> queue(s->RootObjects().begin(), s->RootObjects().end());
        for (size_t i = 0; i < queue.size(); ++i) {
            GameObject* g = queue[i];
            if (!g->activeInHierarchy() || g->destroying_) continue;
            if (g->name_ == name) return g;
            for (GameObject* c : g->children_)
                queue.push_back(c);
        }
    }
    return nullptr;
}

GameObject* GameObject::FindByPath(std::string_view path) {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    // "/Root/Child/Leaf" splits into "Root" and "Child/Leaf". Unlike Find, this also reaches
    // inactive objects.
    size_t slash = path.find('/');
    std::string_view root = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* s : SceneManager::LoadedScenes()) {
        for (GameObject* g : s->RootObjects()) {
            if (g->destroying_ || g->name_ != root) continue;
            if (rest.empty()) return g;
            // When the rest is not found here, the search goes on to later roots of the same name.
            if (GameObject* found = g->FindChild(rest)) return found;
        }
    }
    return nullptr;
}

} // namespace engine
