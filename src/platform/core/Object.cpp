/*
 * Construction takes a slot, the most recently freed one first; destruction hands it back.
 */
#include "platform/core/Object.h"

namespace engine {

Object::Object() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = this;
    id_ = {index, slots_[index].generation};
    ++live_;
}

Object::~Object() {
    Slot& s = slots_[id_.index];
    s.object = nullptr;
    // Ids of this object stop matching; the wrap skips 0, the empty id.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(id_.index);
    --live_;
}

} // namespace engine
