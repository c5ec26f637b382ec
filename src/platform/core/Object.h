#pragma once
// Every engine object (game objects and components) is registered in a slot table. A reference that
// may outlive its object is a Ref<T>: it carries the slot's generation, so it tests empty once the
// object is gone instead of dangling.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();
    ObjectId Id() const { return id_; }

    // The live object behind an id, or null when it has been destroyed. A slot's generation is never
    // 0, so the empty id finds nothing.
    static Object* Find(ObjectId id) {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static bool Alive(ObjectId id) { return Find(id) != nullptr; }
    static size_t LiveCount() { return live_; }

protected:
    Object();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Constant-initialised, so they outlive every object with a destructor that runs at exit.
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> free_;
    static inline size_t live_ = 0;

    ObjectId id_;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    T* Get() const { return id_ ? static_cast<T*>(Object::Find(id_)) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* o) const { return Get() == o; }

private:
    ObjectId id_;
};

} // namespace engine
