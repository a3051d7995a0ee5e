#pragma once
// The common base of scene objects and components: an instance id, the shared handle that
// Ref<T> reads (nulled when the object is destroyed) and the lifetime anchor that timed calls
// and subscriptions bind to.
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/base/Lifetime.h"

namespace engine::scene {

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
