#pragma once
// Members the engine's registry does not describe (it knows fields and one-argument instance
// methods only): properties read and written through accessors, and class-level methods with any
// parameters. A class lists them once, next to its type registration:
//   ReflectedMembers::For<Player>()
//       .Property("Level", &Player::Level, &Player::SetLevel)
//       .StaticMethod("Sum", &Player::Sum, {"a", "b"});
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::Trellon::Reflection {

// Which members a method lookup considers, as the platform's flags combine them: a member is found
// when its kind (Instance, Static) and its visibility (Public, NonPublic) are both asked for.
enum class BindingFlags : unsigned { Default = 0, Instance = 4, Static = 8, Public = 16, NonPublic = 32 };
constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

struct PropertyInfo {
    std::string name;
    engine::TypeId type;
    engine::TypeId declaringType;
    bool isStatic = false;
    // `instance` points at an object of the declaring type (ignored for a class-level property).
    std::function<engine::Any(const void* instance)> getter;         // empty for a write-only property
    std::function<void(void* instance, const engine::Any&)> setter;  // empty for a read-only property

    bool CanRead() const { return static_cast<bool>(getter); }
    bool CanWrite() const { return static_cast<bool>(setter); }
};

struct ParameterInfo {
    std::string name;
    engine::TypeId type;
};

// A class-level method: its parameters in order and an invoker taking one value per parameter.
struct StaticMethodInfo {
    std::string name;
    engine::TypeId declaringType;
    engine::TypeId returnType;  // invalid for void
    bool isPublic = true;
    std::vector<ParameterInfo> parameters;
    // Arguments convert as AnyCast does; a wrong count is an ArgumentException.
    std::function<engine::Any(std::span<const engine::Any>)> invoker;
};

class ReflectedMembers {
public:
    template <class C>
    class Builder;
    template <class C>
    static Builder<C> For() {
        return Builder<C>();
    }

    static void AddProperty(engine::TypeId owner, PropertyInfo property);
    static void AddStaticMethod(engine::TypeId owner, StaticMethodInfo method);

    // The property of that name declared on the type itself (instance or class-level as asked).
    static const PropertyInfo* FindOwnProperty(engine::TypeId type, std::string_view name, bool isStatic);
    // The first class-level method of that name on the type whose visibility the flags ask for.
    static const StaticMethodInfo* FindStaticMethod(engine::TypeId type, std::string_view name, BindingFlags flags);
};

template <class C>
class ReflectedMembers::Builder {
public:
    // Read and written through member functions; a null setter makes it read-only.
    template <class G, class S = std::nullptr_t>
    Builder& Property(std::string name, G getter, S setter = nullptr) {
        using V = std::decay_t<std::invoke_result_t<G, const C&>>;
        PropertyInfo p{std::move(name), engine::TypeOf<V>(), engine::TypeOf<C>(), false, {}, {}};
        p.getter = [getter](const void* obj) { return engine::Any(std::invoke(getter, *static_cast<const C*>(obj))); };
        if constexpr (!std::is_null_pointer_v<S>)
            p.setter = [setter](void* obj, const engine::Any& value) {
                std::invoke(setter, *static_cast<C*>(obj), engine::AnyCast<V>(value));
            };
        AddProperty(engine::TypeOf<C>(), std::move(p));
        return *this;
    }
    // A class-level property read and written through free (or static member) functions.
    template <class V>
    Builder& StaticProperty(std::string name, V (*getter)(), void (*setter)(V) = nullptr) {
        using D = std::decay_t<V>;
        PropertyInfo p{std::move(name), engine::TypeOf<D>(), engine::TypeOf<C>(), true, {}, {}};
        p.getter = [getter](const void*) { return engine::Any(D(getter())); };
        if (setter) p.setter = [setter](void*, const engine::Any& value) { setter(engine::AnyCast<D>(value)); };
        AddProperty(engine::TypeOf<C>(), std::move(p));
        return *this;
    }
    // A class-level method; `names` gives its parameters' names in order.
    template <class R, class... A>
    Builder& StaticMethod(std::string name, R (*method)(A...), std::initializer_list<const char*> names = {},
                          bool isPublic = true) {
        StaticMethodInfo m;
        m.name = std::move(name);
        m.declaringType = engine::TypeOf<C>();
        if constexpr (!std::is_void_v<R>) m.returnType = engine::TypeOf<std::decay_t<R>>();
        m.isPublic = isPublic;
        const engine::TypeId types[] = {engine::TypeOf<std::decay_t<A>>()..., engine::TypeId()};
        const std::vector<const char*> given(names);
        for (std::size_t i = 0; i < sizeof...(A); ++i)
            m.parameters.push_back({i < given.size() ? given[i] : "arg" + std::to_string(i), types[i]});
        m.invoker = [method](std::span<const engine::Any> args) {
            if (args.size() != sizeof...(A)) throw engine::ArgumentException("Parameter count mismatch.", "arguments");
            return Call(method, args, std::index_sequence_for<A...>());
        };
        AddStaticMethod(engine::TypeOf<C>(), std::move(m));
        return *this;
    }

private:
    template <class R, class... A, std::size_t... I>
    static engine::Any Call(R (*method)(A...), std::span<const engine::Any> args, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            method(engine::AnyCast<A>(args[I])...);
            return {};
        } else {
            return engine::Any(std::decay_t<R>(method(engine::AnyCast<A>(args[I])...)));
        }
    }
};

}  // namespace Modules::Trellon::Reflection
