#pragma once
// Services the container does not own. Scene objects and components belong to their scene, so the
// container holds them through a non-owning handle that knows whether the object still lives; a
// lookup that reaches a dead one answers nothing, and a scope never disposes one. Owned services
// (plain objects, loaded assets) are always alive.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::Trellon::Ioc {

class ServiceHandle {
public:
    using AliveTest = std::function<bool()>;

    // A shared pointer that owns nothing; `isAlive` answers whether `object` may still be used.
    template <class T>
    static std::shared_ptr<T> NonOwning(T* object, AliveTest isAlive) {
        if (!object) return nullptr;
        return std::shared_ptr<T>(object, Watch{std::move(isAlive)});
    }
    // The same as a container object, under the object's registered runtime type.
    template <class T>
    static engine::ObjectPtr NonOwningObject(T* object, AliveTest isAlive) {
        return engine::ObjectPtr::From(NonOwning(object, std::move(isAlive)));
    }

    // False for an empty pointer and for a non-owning handle whose object is gone. Aliased copies
    // (an ObjectPtr, its As<I>() results) answer like the handle they came from.
    template <class T>
    static bool IsAlive(const std::shared_ptr<T>& object) {
        if (!object) return false;
        const Watch* watch = std::get_deleter<Watch>(object);
        return !watch || !watch->isAlive || watch->isAlive();
    }
    static bool IsAlive(const engine::ObjectPtr& object) { return IsAlive(object.Shared()); }
    // Whether the pointer is a non-owning handle (alive or not).
    template <class T>
    static bool IsNonOwning(const std::shared_ptr<T>& object) {
        return std::get_deleter<Watch>(object) != nullptr;
    }
    // The object itself, or nothing when it is a dead handle.
    static engine::ObjectPtr Live(engine::ObjectPtr object) {
        return IsAlive(object) ? std::move(object) : engine::ObjectPtr();
    }

private:
    struct Watch {
        AliveTest isAlive;
        void operator()(const void*) const {}
    };
};

}  // namespace Modules::Trellon::Ioc
