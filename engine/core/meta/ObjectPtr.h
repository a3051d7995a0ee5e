#pragma once
// A shared object whose type is known to the registry: what constructors and create-by-name return and
// what the service container stores. As<T>() hands it out as any registered base or interface with the
// pointer adjusted for that base, so multiple inheritance resolves to the right subobject.
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/core/meta/TypeId.h"

namespace engine {

namespace detail {
void* UpcastPointer(void* object, TypeId from, TypeId to);
TypeId FindNativeType(const std::type_info& type);
}  // namespace detail

class ObjectPtr {
public:
    ObjectPtr() = default;
    ObjectPtr(std::nullptr_t) {}
    // `object` must point at an object of exactly `type` (or be null).
    ObjectPtr(std::shared_ptr<void> object, TypeId type)
        : object_(std::move(object)), type_(object_ ? type : TypeId()) {}

    // Wraps a shared object under its runtime type when that type is registered (polymorphic classes),
    // else under T.
    template <class T>
    static ObjectPtr From(const std::shared_ptr<T>& object) {
        if (!object) return {};
        if constexpr (std::is_polymorphic_v<T>) {
            const TypeId runtime = detail::FindNativeType(typeid(*object));
            if (runtime) {
                void* full = const_cast<void*>(dynamic_cast<const void*>(object.get()));
                return ObjectPtr(std::shared_ptr<void>(object, full), runtime);
            }
        }
        return ObjectPtr(std::shared_ptr<void>(object, const_cast<std::remove_cv_t<T>*>(object.get())), TypeOf<T>());
    }
    template <class T, class... A>
    static ObjectPtr Make(A&&... args) {
        return From(std::make_shared<T>(std::forward<A>(args)...));
    }

    bool IsNull() const { return !object_; }
    explicit operator bool() const { return object_ != nullptr; }
    TypeId Type() const { return type_; }
    void* Get() const { return object_.get(); }
    const std::shared_ptr<void>& Shared() const { return object_; }

    // The object as T (a base, an interface or its own type); null when it is not one.
    template <class T>
    std::shared_ptr<T> As() const {
        if (!object_) return nullptr;
        void* p = detail::UpcastPointer(object_.get(), type_, TypeOf<T>());
        if (!p) return nullptr;
        return std::shared_ptr<T>(object_, static_cast<T*>(p));
    }
    template <class T>
    bool Is() const {
        return object_ && detail::UpcastPointer(object_.get(), type_, TypeOf<T>()) != nullptr;
    }

    // Identity: the same object.
    friend bool operator==(const ObjectPtr& a, const ObjectPtr& b) { return a.object_ == b.object_; }
    friend bool operator==(const ObjectPtr& a, std::nullptr_t) { return !a.object_; }

private:
    std::shared_ptr<void> object_;
    TypeId type_;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectPtr> {
    std::size_t operator()(const engine::ObjectPtr& o) const { return std::hash<void*>()(o.Get()); }
};
