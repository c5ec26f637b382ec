/*
 * Drives the frame loop and tears down objects and components. Tick and TickWith differ in where
 * the time step comes from, and both end in RunFrame. Destruction takes two steps: ScheduleDestroy
 * marks and queues, and FlushQueued later calls the hooks and frees. The queues hold ids, looked
 * up again at the moment of use, because a hook may already have destroyed what is queued.
 * components_ and dormant_ are slot lists in which worldIndex_ is a component's own slot;
 * ForgetComponent empties a slot and CompactComponents closes the gaps at the end of a frame.
 */
#include "platform/core/World.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/WorldInternal.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace engine {

SystemClock::SystemClock()
    : start_(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count()) {}

double SystemClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() -
           start_;
}

World::World(std::unique_ptr<IClock> clock) : clock_(std::move(clock)) {
    if (current_) Log::Error("a second world was created while one exists; the newest one is current");
    current_ = this;
    Time::Reset();
    // The first Tick measures from here: a clock that already reads 50 does not give a first step
    // of 50 seconds.
    lastClock_ = clock_->Now();
    scheduler_ = std::make_unique<Scheduler>();
    mainThread_ = std::make_unique<MainThreadQueue>();
    scenes_ = std::make_unique<SceneState>();
    auto system = std::make_unique<Scene>();
    system->name_ = SceneManager::kSystemSceneName;
    system->handle_ = scenes_->nextHandle++;
    system->loaded_ = true;
    scenes_->system = scenes_->active = system.get();
    scenes_->scenes.push_back(std::move(system));
}

World::~World() {
    // Every object gets its OnDisable/OnDestroy, newest scene first, then the modules' work (tweens)
    // and the routines go.
    for (auto it = scenes_->scenes.rbegin(); it != scenes_->scenes.rend(); ++it) {
        auto roots = (*it)->roots_;
        for (GameObject* g : roots)
            ScheduleDestroy(g);
    }
    FlushDestroyed();
    for (auto& [key, module] : modules_)
        module->Clear();
    scheduler_->Clear();
    scenes_->scenes.clear();
    components_.clear();
    dormant_.clear();
    // A newer world may have become current since; its pointer must stay.
    if (current_ == this) current_ = nullptr;
}

void World::Tick() {
    double now = clock_->Now();
    double d = now - lastClock_;
    lastClock_ = now;
    Time::Advance(d);
    RunFrame();
}

void World::TickWith(double unscaledDelta) {
    // Moves the mark to the clock's present reading, so that a later Tick does not count this span
    // a second time.
    lastClock_ = clock_->Now();
    Time::Advance(unscaledDelta);
    RunFrame();
}

void World::TickModulesOnly(double unscaledDelta) {
    lastClock_ = clock_->Now();
    Time::Advance(unscaledDelta);
    UpdateModules();
    FlushDestroyed();
}

bool World::CanTickModulesOnly() const {
    if (HasSceneWork() || mainThread_->Pending() > 0 || !destroyQueue_.empty() ||
        !componentDestroyQueue_.empty())
        return false;
    // dormant_ needs no search: a component is moved there only with noUpdate_ set.
    for (const Component* c : components_)
        if (c && !c->noUpdate_ && !c->destroying_ && c->isActiveAndEnabled()) return false;
    return true;
}

void World::RunFrame() {
    mainThread_->Drain();
    // The scene steps work on the current world: one that is not current asks them as always.
    const bool current = current_ == this;
    if (!current || !scenes_->loads.empty()) SceneManager::ProgressLoads();

    // Start for components that became active since the last frame.
    if (!pendingStart_.empty()) {
        // The list is taken whole, so a component queued by one of these Start calls lands in the
        // fresh list and waits for the next frame.
        auto starting = std::move(pendingStart_);
        pendingStart_.clear();
        for (ObjectId id : starting) {
            auto* c = static_cast<Component*>(Object::Find(id));
            // QueueStart does not look for duplicates; started_ makes a repeated id harmless here.
            if (!c || c->started_ || c->destroying_) continue;
            if (!c->isActiveAndEnabled()) continue; // queued again when it is enabled
            c->started_ = true;
            c->Start();
        }
    }

    // The count is fixed before the loop, so components registered by an Update are left for later
    // passes. Indexing keeps working when such a registration makes the vector reallocate, and one
    // destroyed on the way leaves a null slot that is skipped.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->noUpdate_ && !c->destroying_ && c->isActiveAndEnabled()) c->Update();
    }

    scheduler_->Tick();
    UpdateModules();

    n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->noLateUpdate_ && !c->destroying_ && c->isActiveAndEnabled()) {
            c->LateUpdate();
            // Re-read: the hook may have destroyed it.
            if (components_[i] == c && c->noUpdate_ && c->noLateUpdate_) ++sleepers_;
        } else if (c && c->noUpdate_ && c->noLateUpdate_) {
            // Inactive components get here too: with both flags set they have no frame work,
            // active or not. The count tells the end of the frame that CompactComponents has
            // something to move.
            ++sleepers_;
        }
    }

    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i].second->LateFrame();
    for (size_t i = 0; i < frameHooks_.size(); ++i)
        frameHooks_[i].second();

    FlushDestroyed();
    // After the flush, so that objects queued during this frame are gone before an unload
    // completes.
    if (!current || !scenes_->unloads.empty()) SceneManager::FinishUnloads();

    // Gaps in components_ are closed the same frame because the loops above walk it; those in
    // dormant_ may pile up, as no frame loop visits it.
    if (holes_ > 0 || sleepers_ > 0 || dormantHoles_ > 64) CompactComponents();
}

void World::UpdateModules() {
    updatingModules_ = true;
    // By index: a module may be made while another runs.
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i].second->Update(Time::deltaTime(), Time::unscaledDeltaTime());
    updatingModules_ = false;
}

// Drops the slots of destroyed components and moves the ones without frame work aside; only
// when there is something to do, so an idle frame costs nothing here.
void World::CompactComponents() {
    if (holes_ > 0 || sleepers_ > 0) {
        // w never passes r, so the list is packed in place and the remaining components keep their
        // order, which is also the order of their Update calls.
        size_t w = 0;
        for (size_t r = 0; r < components_.size(); ++r) {
            Component* c = components_[r];
            if (!c) continue;
            if (c->noUpdate_ && c->noLateUpdate_) {
                // The flag and the new slot change together: ForgetComponent picks the list by the
                // first and the entry by the second.
                c->dormant_ = true;
                c->worldIndex_ = dormant_.size();
                dormant_.push_back(c);
                continue;
            }
            components_[w] = c;
            c->worldIndex_ = w;
            ++w;
        }
        components_.resize(w);
        holes_ = 0;
        sleepers_ = 0;
    }
    // More than half of the list must be gaps. With 100 gaps, a list of 150 is packed (200 > 150)
    // but one of 300 is not, so the cost of a pass is spread over many removals.
    if (dormantHoles_ > 64 && dormantHoles_ * 2 > dormant_.size()) {
        size_t w = 0;
        for (size_t r = 0; r < dormant_.size(); ++r) {
            Component* c = dormant_[r];
            if (!c) continue;
            dormant_[w] = c;
            c->worldIndex_ = w;
            ++w;
        }
        dormant_.resize(w);
        dormantHoles_ = 0;
    }
}

void World::Pause(bool paused) {
    // Ids are gathered before the first hook runs, since a hook may add components and so
    // reallocate the lists, or destroy some, which Find then no longer returns. Components added
    // by a hook are not told.
    std::vector<ObjectId> ids;
    for (const auto* list : {&components_, &dormant_})
        for (Component* c : *list)
            if (c && !c->destroying_ && c->awoken_) ids.push_back(c->Id());
    for (ObjectId id : ids)
        if (auto* c = static_cast<Component*>(Object::Find(id))) c->OnApplicationPause(paused);
}

void World::Quit() {
    std::vector<ObjectId> ids;
    for (const auto* list : {&components_, &dormant_})
        for (Component* c : *list)
            if (c && !c->destroying_ && c->awoken_) ids.push_back(c->Id());
    for (ObjectId id : ids)
        if (auto* c = static_cast<Component*>(Object::Find(id))) c->OnApplicationQuit();
    // Set after the hooks, so QuitRequested() keeps its earlier value while they run.
    quitRequested_ = true;
}

int World::AddFrameHook(FrameHook hook) {
    // Ids count up and are not handed out again, so removing an old id a second time does nothing.
    int id = nextHookId_++;
    frameHooks_.push_back({id, std::move(hook)});
    return id;
}

void World::RemoveFrameHook(int id) {
    std::erase_if(frameHooks_, [id](const auto& h) { return h.first == id; });
}

double World::ModulesNextEventIn(bool unscaled) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& [key, module] : modules_)
        soonest = std::min(soonest, module->NextEventIn(unscaled));
    return soonest;
}

double World::SecondsUntilWork() const {
    const double inf = std::numeric_limits<double>::infinity();
    double scaledDue, unscaledDue;
    scheduler_->NextDue(scaledDue, unscaledDue);
    // A negative due time stands for work wanted every frame, so there is nothing to wait for.
    if (scaledDue < 0 || unscaledDue < 0) return 0;
    const double scaledModules = ModulesNextEventIn(false);
    const double unscaledModules = ModulesNextEventIn(true);
    if (scaledModules <= 0 || unscaledModules <= 0) return 0;
    const float scale = Time::timeScale();
    double ahead = inf;
    // Due times are in scaled seconds and the answer is in real ones: due at 14, now 10, scale 2
    // gives (14 - 10) / 2 = 2. At scale 0 scaled time stands still, so scaled work sets no limit
    // and the division is avoided.
    if (scaledDue < inf && scale > 0) ahead = std::min(ahead, (scaledDue - Time::timeAsDouble()) / scale);
    if (unscaledDue < inf) ahead = std::min(ahead, unscaledDue - Time::unscaledTimeAsDouble());
    if (scaledModules < inf && scale > 0) ahead = std::min(ahead, scaledModules / scale);
    ahead = std::min(ahead, unscaledModules);
    // Work already overdue gives a negative span, which becomes 0.
    return std::max(0.0, ahead);
}

bool World::HasSceneWork() const {
    return !scenes_->loads.empty() || !scenes_->unloads.empty() || !pendingStart_.empty();
}

size_t World::ComponentCount() const {
    size_t n = 0;
    for (const auto* list : {&components_, &dormant_})
        for (Component* c : *list)
            if (c && !c->destroying_) ++n;
    return n;
}

void World::RegisterComponent(Component* c) {
    c->worldIndex_ = components_.size();
    components_.push_back(c);
}

void World::QueueStart(Component* c) {
    pendingStart_.push_back(c->Id());
}

// The slot is emptied rather than erased, because a frame loop may be walking the list and every
// later worldIndex_ would shift. It must still hold this component, so a second call neither
// clears another's slot nor counts the gap twice.
void World::ForgetComponent(Component* c) {
    std::vector<Component*>& list = c->dormant_ ? dormant_ : components_;
    if (c->worldIndex_ < list.size() && list[c->worldIndex_] == c) {
        list[c->worldIndex_] = nullptr;
        ++(c->dormant_ ? dormantHoles_ : holes_);
    }
}

// Marks the whole subtree at once but queues only its top, since DestroyNow walks the children
// itself. An object already marked is not queued again.
void World::ScheduleDestroy(GameObject* g) {
    if (g->destroying_) return;
    g->destroying_ = true;
    for (auto& c : g->components_)
        c->destroying_ = true;
    // Marking calls no hooks, so one list serves every call.
    std::vector<GameObject*>& stack = markStack_;
    stack.assign(g->children_.begin(), g->children_.end());
    while (!stack.empty()) {
        GameObject* k = stack.back();
        stack.pop_back();
        k->destroying_ = true;
        for (auto& c : k->components_)
            c->destroying_ = true;
        for (GameObject* cc : k->children_)
            stack.push_back(cc);
    }
    destroyQueue_.push_back(g->Id());
}

// ScheduleDestroy returns at once for a marked object. One that has left its marked subtree would
// not be reached through the old top either, so it needs its own entry.
void World::QueueMarked(GameObject* g) {
    destroyQueue_.push_back(g->Id());
}

void World::ScheduleDestroy(Component* c) {
    if (c->destroying_) return;
    c->destroying_ = true;
    componentDestroyQueue_.push_back(c->Id());
}

void World::DestroyComponentNow(Component* c) {
    ObjectId id = c->Id();
    if (c->enabledCalled_) {
        // Cleared before the call, so that a hook leading back here cannot cause a second
        // OnDisable.
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    // OnDestroy may have freed the component; the id taken at the start tells without touching it.
    if (!Object::Alive(id)) return;
    scheduler_->StopAll(id);
    scheduler_->CancelCalls(id);
    GameObject* owner = c->owner_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    // Erasing the owning pointer frees the component, so its routines and delayed calls are
    // stopped before this.
    if (it != list.end()) list.erase(it);
}

namespace {
std::vector<std::unique_ptr<SubtreeLists>> subtreePool;
size_t subtreeDepth = 0;
} // namespace

// The pool works as a stack. The outermost walk uses set 0, and a walk started by one of its hooks
// uses set 1. Sets are held by pointer, so growing the pool does not move one in use, and clearing
// a vector keeps its capacity for the next walk.
SubtreeScratch::SubtreeScratch() {
    if (subtreeDepth == subtreePool.size()) subtreePool.push_back(std::make_unique<SubtreeLists>());
    lists_ = subtreePool[subtreeDepth++].get();
    lists_->objects.clear();
    lists_->comps.clear();
    lists_->stack.clear();
}

SubtreeScratch::~SubtreeScratch() {
    --subtreeDepth;
}

void World::DestroyNow(GameObject* g) {
    // Collect the subtree, then deliver OnDisable to all, then OnDestroy to all, then free it.
    SubtreeScratch lists;
    std::vector<ObjectId>& objects = lists->objects;
    std::vector<GameObject*>& stack = lists->stack;
    stack.push_back(g);
    while (!stack.empty()) {
        GameObject* k = stack.back();
        stack.pop_back();
        objects.push_back(k->Id());
        // Pushed in reverse so that they pop in order: children B, C are pushed as C, B, and B
        // with all its descendants comes before C.
        for (auto it = k->children_.rbegin(); it != k->children_.rend(); ++it)
            stack.push_back(*it);
    }
    // Each object's components are listed when its turn comes, so that hooks of the objects before
    // it may still add or remove some.
    std::vector<ObjectId>& ids = lists->comps;
    auto comps = [&](auto&& fn) {
        for (ObjectId oid : objects) {
            auto* k = static_cast<GameObject*>(Object::Find(oid));
            if (!k) continue;
            ids.clear();
            for (auto& c : k->components_)
                ids.push_back(c->Id());
            for (ObjectId cid : ids)
                if (auto* c = static_cast<Component*>(Object::Find(cid))) fn(c);
        }
    };
    comps([](Component* c) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    });
    comps([this](Component* c) {
        // Read before the hook: afterwards only the id is used, even if OnDestroy freed the
        // component.
        ObjectId id = c->Id();
        if (c->awoken_) c->OnDestroy();
        scheduler_->StopAll(id);
        scheduler_->CancelCalls(id);
    });
    // The top object was collected first, so its id is at the front. It is looked up again because
    // a hook may have freed it.
    g = static_cast<GameObject*>(Object::Find(objects.front()));
    if (!g) return;
    // The parent or the scene must drop its pointer before the delete, or it would be left
    // pointing at freed memory.
    if (g->parent_) {
        auto& sib = g->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), g), sib.end());
        g->parent_ = nullptr;
    } else if (g->scene_) {
        auto& roots = g->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), g), roots.end());
    }
    delete g;
}

void World::FlushQueued() {
    // Hooks may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Each queue is moved out before its loop, so hooks can add to it without disturbing the
        // walk. An object queued by a component's OnDestroy is still handled in this round; a
        // component queued by an object's hook takes another round.
        auto cids = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (ObjectId id : cids)
            if (auto* c = static_cast<Component*>(Object::Find(id))) DestroyComponentNow(c);

        auto ids = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : ids)
            if (auto* g = static_cast<GameObject*>(Object::Find(id))) DestroyNow(g);
    }
}

} // namespace engine
