#pragma once
// The common base of scene objects and components: an instance id, the shared handle that
// Ref<T> reads (nulled when the object is destroyed) and the lifetime anchor that timed calls
// and subscriptions bind to. Objects and their handles live in the scene's block arena (below).
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>

#include "engine/core/base/BlockArena.h"
#include "engine/core/base/Lifetime.h"
#include "engine/core/base/PoolAllocator.h"

namespace engine::scene {

// Where every scene object, component and handle is allocated: a large scene's objects on huge
// pages, each handle next to its object. Process-wide and never destroyed, so an object that dies
// during static destruction still has somewhere to go; its chunks stay with the process and freed
// blocks are reused.
BlockArena& ObjectArena();

struct ObjectArenaFunctions {
    static void* Allocate(std::size_t bytes, std::size_t align) { return ObjectArena().Allocate(bytes, align); }
    static void Deallocate(void* p, std::size_t bytes, std::size_t align) noexcept {
        ObjectArena().Deallocate(p, bytes, align);
    }
};
// For a component's own small containers, to keep them on the arena's huge pages as well.
template <class T>
using ArenaAllocator = PoolAllocator<T, ObjectArenaFunctions>;

class Object;

namespace detail {
// Shared by an object and every Ref to it; `object` goes null when the object is destroyed.
struct Handle {
    Object* object = nullptr;
    int instanceId = 0;
};
}  // namespace detail

class Object {
public:
    virtual ~Object();

    int GetInstanceID() const { return handle_->instanceId; }
    // Owner handle for tweens, delayed calls, scheduler tasks and subscriptions: dies with this object.
    Owner GetOwner() const { return anchor_.GetOwner(); }
    // False once the object has been destroyed (its Refs read null).
    bool IsAlive() const { return handle_->object != nullptr; }
    const std::shared_ptr<detail::Handle>& HandleBlock() const { return handle_; }

    // Next instance id starts from 1 again (a fresh runtime).
    static void ResetInstanceIds();

    // Every delete goes through the virtual destructor, so the size is the most derived type's.
    static void* operator new(std::size_t bytes) { return ObjectArena().Allocate(bytes); }
    static void* operator new(std::size_t bytes, std::align_val_t align) {
        return ObjectArena().Allocate(bytes, static_cast<std::size_t>(align));
    }
    static void operator delete(void* p, std::size_t bytes) noexcept { ObjectArena().Deallocate(p, bytes); }
    static void operator delete(void* p, std::size_t bytes, std::align_val_t align) noexcept {
        ObjectArena().Deallocate(p, bytes, static_cast<std::size_t>(align));
    }

protected:
    Object();
    // A copy is a new object: fresh id, handle and anchor.
    Object(const Object&);
    Object& operator=(const Object&) = delete;

private:
    friend class Runtime;
    friend class SceneObject;
    // Nulls every Ref and kills the owner; memory may live on a little longer.
    void Invalidate();

    std::shared_ptr<detail::Handle> handle_;
    LifetimeAnchor anchor_;
};

// Readable, namespace-qualified name of a type ("engine::scene::Transform").
std::string TypeName(const std::type_info& type);

}  // namespace engine::scene
