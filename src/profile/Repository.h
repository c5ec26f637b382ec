#pragma once
// Records of one kind kept in the data context: look up by id, insert or update, remove, and load
// or save the whole document.
#include "platform/core/Log.h"
#include "profile/DataContext.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Persistence::Data {

template <class T> class Repository : public engine::Component {
public:
    using Entity = std::shared_ptr<T>;

    engine::Ref<DataContext> context;

    // context.Set<T>(); null without a context.
    std::vector<Entity>* Entities() const {
        DataContext* c = context.Get();
        return c ? c->template Set<T>() : nullptr;
    }
    std::vector<Entity>* GetAll() const { return Entities(); }

    // The first record with that id (exact comparison), or null.
    Entity GetById(const std::string& id) const {
        std::vector<Entity>* list = Entities();
        if (!list) return nullptr;
        for (const auto& e : *list)
            if (e && e->id == id) return e;
        return nullptr;
    }
    // Replaces the first record with entity's id, or appends it (insert or update).
    void Modify(const Entity& entity) {
        std::vector<Entity>* list = Entities();
        if (!list || !entity) return;
        for (auto& e : *list)
            if (e && e->id == entity->id) {
                e = entity;
                return;
            }
        list->push_back(entity);
    }
    // Removes the first record with entity's id, if any.
    void Remove(const Entity& entity) {
        std::vector<Entity>* list = Entities();
        if (!list || !entity) return;
        auto it = std::find_if(list->begin(), list->end(),
                               [&](const Entity& e) { return e && e->id == entity->id; });
        if (it != list->end()) list->erase(it);
    }

    virtual bool Load(const std::string& id) {
        DataContext* c = context.Get();
        if (!c) {
            engine::Log::Error("repository: no data context to load from");
            return false;
        }
        return c->Load(id);
    }
    virtual bool Save() {
        DataContext* c = context.Get();
        if (!c) {
            engine::Log::Error("repository: no data context to save to; the change is kept in memory only");
            return false;
        }
        return c->Save();
    }
};

} // namespace Persistence::Data
