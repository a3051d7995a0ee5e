#pragma once
// Ref<T>: the weak handle to keep a scene object or component beyond one call. It reads null
// once the target is destroyed (swept or destroyed immediately). Equality is identity (two Refs
// to the same object are equal even after it died); comparing with nullptr asks "is it gone".
// Ordered and hashed by instance id, so Refs are deterministic map keys. T may be an interface
// implemented by a component.
#include <compare>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/base/Exceptions.h"
#include "engine/scene/Object.h"

namespace engine::scene {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (const Object* o = AsObject(target)) handle_ = o->HandleBlock();
        if (!handle_) target_ = nullptr;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : handle_(other.HandleBlock()), target_(other.Unchecked()) {}

    // The target, or nullptr once it is destroyed.
    T* Get() const { return handle_ && handle_->object ? target_ : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // 0 for a Ref that never pointed anywhere.
    int InstanceId() const { return handle_ ? handle_->instanceId : 0; }
    void Reset() { *this = Ref(); }

    const std::shared_ptr<detail::Handle>& HandleBlock() const { return handle_; }
    // The stored pointer without the liveness test (for casts between Ref types).
    T* Unchecked() const { return target_; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.HandleBlock() == b.HandleBlock();
    }
    template <class U>
    friend std::strong_ordering operator<=>(const Ref& a, const Ref<U>& b) {
        return a.InstanceId() <=> b.InstanceId();
    }

private:
    static const Object* AsObject(T* p) {
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return p;
        else
            return dynamic_cast<const Object*>(p);
    }
    T& Checked() const {
        if (T* p = Get()) return *p;
        throw MissingReferenceException(handle_ ? "The object has been destroyed but you are still trying to access it."
                                                : "The reference is not set to an object.");
    }

    std::shared_ptr<detail::Handle> handle_;
    T* target_ = nullptr;
};

// Ref from a pointer with a deduced type.
template <class T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

}  // namespace engine::scene

namespace engine {
using scene::Ref;
}

template <class T>
struct std::hash<engine::scene::Ref<T>> {
    size_t operator()(const engine::scene::Ref<T>& r) const noexcept { return std::hash<int>()(r.InstanceId()); }
};

#include "engine/scene/RefRegistry.h"
