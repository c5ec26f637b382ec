#include "platform/core/Object.h"

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
    size_t live = 0;
};
Registry& Reg() {
    static Registry r;
    return r;
}
} // namespace

Object::Object() {
    auto& r = Reg();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = uint32_t(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = this;
    id_ = {index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    auto& r = Reg();
    Slot& s = r.slots[id_.index];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    r.free.push_back(id_.index);
    --r.live;
}

Object* Object::Find(ObjectId id) {
    if (!id) return nullptr;
    auto& r = Reg();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Reg().live; }

} // namespace engine
