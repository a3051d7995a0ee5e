#pragma once
// Turning a type-erased value into a parameter or field of type P. Accepted: a value of exactly P;
// an ObjectPtr for a shared pointer to a base of its object (or, copied, for a value of its class);
// a shared pointer to P for a P value; nothing (an empty value) for P's default. Anything else is an
// InvalidCastException. Other modules specialise AnyConverter for their handle types.
#include <any>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/base/Exceptions.h"
#include "engine/core/meta/ObjectPtr.h"

namespace engine {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};
[[noreturn]] void ThrowBadCast(const std::any& value, TypeId target);
}  // namespace detail

template <class P>
struct AnyConverter {
    static P From(const std::any& value) {
        if (const P* exact = std::any_cast<P>(&value)) return *exact;
        if constexpr (detail::IsSharedPtr<P>::value) {
            if (!value.has_value()) return nullptr;
            if (const ObjectPtr* object = std::any_cast<ObjectPtr>(&value)) {
                if (object->IsNull()) return nullptr;
                if (auto typed = object->template As<typename detail::IsSharedPtr<P>::Element>()) return typed;
            }
        } else {
            if (!value.has_value()) {
                if constexpr (std::is_default_constructible_v<P>) return P{};
            }
            if constexpr (std::is_class_v<P> && std::is_copy_constructible_v<P> && !std::is_same_v<P, ObjectPtr>) {
                if (const ObjectPtr* object = std::any_cast<ObjectPtr>(&value)) {
                    if (auto typed = object->template As<P>()) return *typed;
                }
                if (const auto* shared = std::any_cast<std::shared_ptr<P>>(&value)) {
                    if (*shared) return **shared;
                }
            }
        }
        detail::ThrowBadCast(value, TypeOf<P>());
    }
};

// A parameter of the universal type takes the value as it is.
template <>
struct AnyConverter<std::any> {
    static std::any From(const std::any& value) { return value; }
};

template <class P>
std::decay_t<P> AnyCast(const std::any& value) {
    return AnyConverter<std::decay_t<P>>::From(value);
}

}  // namespace engine
