#pragma once
// Reads and writes a field or property named at run time, and turns a method or a property accessor
// named at run time into a callback. Fields and instance methods come from the engine's type
// registry, properties and class-level methods from ReflectedMembers. With an object, instance
// members are searched; without one, class-level members; without a type, nothing is found.
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/core/base/Exceptions.h"
#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Reflection/ReflectedMembers.h"

namespace Modules::Trellon::Reflection {

namespace detail {
// The callback types a delegate can be made as: std::function<R(A...)>.
template <class T>
struct CallbackTraits : std::false_type {};
template <class R, class... A>
struct CallbackTraits<std::function<R(A...)>> : std::true_type {
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr std::size_t arity = sizeof...(A);
};

[[noreturn]] void ThrowBindFailure();
[[noreturn]] void ThrowNotACallback(engine::TypeId type);
}  // namespace detail

// A method found by name, compiled into a callback taking one value per parameter.
struct CompiledMethod {
    const std::vector<ParameterInfo>& Parameters() const { return method->parameters; }
    engine::Any operator()(std::span<const engine::Any> arguments) const { return method->invoker(arguments); }
    const StaticMethodInfo* method = nullptr;
};

class ReflectionHelper {
public:
    // A found member together with the object adjusted to the member's declaring type.
    struct BoundProperty {
        const PropertyInfo* info = nullptr;
        void* target = nullptr;
    };

    static const engine::FieldInfo* GetFieldInfo(engine::TypeId type, const void* obj, std::string_view name);
    // The type's property of that name, else the nearest base's.
    static const PropertyInfo* GetPropertyInfo(engine::TypeId type, const void* obj, std::string_view name);

    // The member's value as a T; nothing when the member is missing or its value is empty; a value
    // that is not a T is an invalid-cast error.
    template <class T>
    static std::optional<T> GetFieldValue(engine::TypeId type, const void* obj, std::string_view name) {
        const engine::FieldInfo* field = GetFieldInfo(type, obj, name);
        if (!field) return std::nullopt;
        return Typed<T>(field->Get(obj));
    }
    template <class T>
    static std::optional<T> GetPropertyValue(engine::TypeId type, const void* obj, std::string_view name) {
        const BoundProperty found = FindProperty(type, const_cast<void*>(obj), name);
        if (!found.info) return std::nullopt;
        if (!found.info->CanRead()) throw engine::ArgumentException("Property get method not found.");
        return Typed<T>(found.info->getter(found.target));
    }

    // Writes the value when the member exists; nothing otherwise.
    static void SetFieldValue(engine::TypeId type, void* obj, std::string_view name, const engine::Any& value);
    static void SetPropertyValue(engine::TypeId type, void* obj, std::string_view name, const engine::Any& value);

    // A callback T (a std::function) bound to `objectInstance` for the method found with the flags:
    // with an instance, an instance method of objectType; without one, a class-level method. A method
    // that is missing or whose signature differs from T's raises an argument error when
    // throwOnBindFailure is set and gives an empty callback otherwise; a T that is not a callback
    // type is an invalid-cast error.
    template <class T>
    static T CreateDelegateToMethod(engine::TypeId objectType, std::string_view methodName, BindingFlags bindingFlags,
                                    bool throwOnBindFailure, void* objectInstance = nullptr);

    // The class-level method found with the flags, compiled into a callback with its parameters.
    // ArgumentNullException "method" when none is found.
    static CompiledMethod CreateDelegateToMethod(engine::TypeId objectType, std::string_view methodName,
                                                 BindingFlags bindingFlags);

    // The property's read accessor as a std::function<V()>, or its write accessor as a
    // std::function<void(V)>, bound to obj; V must be the property's type. A missing property or
    // accessor, or another type, is the bind failure of CreateDelegateToMethod.
    template <class T>
    static T CreateDelegateToPropertyGet(engine::TypeId type, const void* obj, std::string_view propertyName,
                                         bool throwOnBindFailure);
    template <class T>
    static T CreateDelegateToPropertySet(engine::TypeId type, void* obj, std::string_view propertyName,
                                         bool throwOnBindFailure);

private:
    static BoundProperty FindProperty(engine::TypeId type, void* obj, std::string_view name);
    static const engine::MethodInfo* FindInstanceMethod(engine::TypeId type, std::string_view name, BindingFlags flags);

    template <class T>
    static std::optional<T> Typed(const engine::Any& value) {
        if (!value.has_value()) return std::nullopt;
        return engine::AnyCast<T>(value);
    }
    template <class T>
    static T BindFailure(bool throwOnBindFailure) {
        if (throwOnBindFailure) detail::ThrowBindFailure();
        return T{};
    }
};

template <class T>
T ReflectionHelper::CreateDelegateToMethod(engine::TypeId objectType, std::string_view methodName,
                                           BindingFlags bindingFlags, bool throwOnBindFailure, void* objectInstance) {
    using Traits = detail::CallbackTraits<T>;
    if constexpr (!Traits::value) {
        detail::ThrowNotACallback(engine::TypeOf<T>());
    } else {
        using R = typename Traits::Result;
        using Args = typename Traits::Args;
        if (!objectType) return BindFailure<T>(throwOnBindFailure);
        if (objectInstance) {
            // Instance methods return nothing and take no argument or one.
            const engine::MethodInfo* method = FindInstanceMethod(objectType, methodName, bindingFlags);
            // An inherited method is called on the object as its declaring base.
            if (method)
                objectInstance = engine::TypeRegistry::Upcast(objectInstance, objectType, method->declaringType);
            if constexpr (std::is_void_v<R> && Traits::arity == 0) {
                if (!method || method->argument != engine::MethodArgument::None)
                    return BindFailure<T>(throwOnBindFailure);
                return T([method, objectInstance] { method->Invoke(objectInstance); });
            } else if constexpr (std::is_void_v<R> && Traits::arity == 1) {
                using P = std::tuple_element_t<0, Args>;
                if (!method || method->argument == engine::MethodArgument::None ||
                    method->argumentType != engine::TypeOf<std::decay_t<P>>())
                    return BindFailure<T>(throwOnBindFailure);
                return T([method, objectInstance](P argument) {
                    method->Invoke(objectInstance, engine::Any(std::decay_t<P>(argument)));
                });
            } else {
                return BindFailure<T>(throwOnBindFailure);
            }
        }
        const StaticMethodInfo* method = ReflectedMembers::FindStaticMethod(objectType, methodName, bindingFlags);
        if (!method || !HasFlag(bindingFlags, BindingFlags::Static) || method->parameters.size() != Traits::arity)
            return BindFailure<T>(throwOnBindFailure);
        bool returnMatches = !method->returnType.IsValid();
        if constexpr (!std::is_void_v<R>) returnMatches = method->returnType == engine::TypeOf<std::decay_t<R>>();
        const bool parametersMatch = [&]<std::size_t... I>(std::index_sequence<I...>) {
            return ((method->parameters[I].type == engine::TypeOf<std::decay_t<std::tuple_element_t<I, Args>>>()) &&
                    ... && true);
        }
        (std::make_index_sequence<Traits::arity>());
        if (!returnMatches || !parametersMatch) return BindFailure<T>(throwOnBindFailure);
        return [method]<std::size_t... I>(std::index_sequence<I...>) {
            return T([method](std::tuple_element_t<I, Args>... arguments) -> R {
                const engine::Any values[] = {engine::Any(std::decay_t<std::tuple_element_t<I, Args>>(arguments))...,
                                              engine::Any()};
                engine::Any result = method->invoker(std::span<const engine::Any>(values, Traits::arity));
                if constexpr (!std::is_void_v<R>) return engine::AnyCast<R>(result);
            });
        }
        (std::make_index_sequence<Traits::arity>());
    }
}

template <class T>
T ReflectionHelper::CreateDelegateToPropertyGet(engine::TypeId type, const void* obj, std::string_view propertyName,
                                                bool throwOnBindFailure) {
    using Traits = detail::CallbackTraits<T>;
    static_assert(Traits::value && Traits::arity == 0 && !std::is_void_v<typename Traits::Result>,
                  "a property's read accessor is a std::function<V()>");
    using V = std::decay_t<typename Traits::Result>;
    const BoundProperty found = FindProperty(type, const_cast<void*>(obj), propertyName);
    if (!found.info || !found.info->CanRead() || found.info->type != engine::TypeOf<V>())
        return BindFailure<T>(throwOnBindFailure);
    return T([info = found.info, target = found.target] { return engine::AnyCast<V>(info->getter(target)); });
}

template <class T>
T ReflectionHelper::CreateDelegateToPropertySet(engine::TypeId type, void* obj, std::string_view propertyName,
                                                bool throwOnBindFailure) {
    using Traits = detail::CallbackTraits<T>;
    static_assert(Traits::value && Traits::arity == 1 && std::is_void_v<typename Traits::Result>,
                  "a property's write accessor is a std::function<void(V)>");
    using P = std::tuple_element_t<0, typename Traits::Args>;
    using V = std::decay_t<P>;
    const BoundProperty found = FindProperty(type, obj, propertyName);
    if (!found.info || !found.info->CanWrite() || found.info->type != engine::TypeOf<V>())
        return BindFailure<T>(throwOnBindFailure);
    return T([info = found.info, target = found.target](P value) { info->setter(target, engine::Any(V(value))); });
}

}  // namespace Modules::Trellon::Reflection
