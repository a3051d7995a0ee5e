#pragma once
// Components created by registry type. Every registered component type that can be built without
// arguments gets a factory as it registers (a loader then makes the component itself, ready to be
// copied by Instantiate, instead of copying a throwaway prototype); every registered component type
// hands the scene its execution order then. Component.h includes this, so the hook below is seen
// wherever a component type is registered.
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/ExecutionOrder.h"

namespace engine::scene {

// How a component type copies itself for Instantiate, as far as its declarations tell.
enum class ComponentCopy {
    AsItself,           // its own CloneComponent (Cloneable<T>, SerializedComponent<T>)
    ByCopyConstructor,  // the copy constructor the factory records, as AddComponent<T> does
    AsAnotherType,      // inherits a Cloneable<Base> that copies the base class only
    NotAtAll,           // no copy constructor and no CloneComponent of its own
};

class ComponentFactory {
public:
    using Make = std::unique_ptr<Component> (*)();
    struct Entry {
        Make make = nullptr;
        ComponentCopy copy = ComponentCopy::AsItself;
    };

    static void Add(TypeId type, Entry entry);
    // Empty when the type has no factory: not a component registered with a registration of its
    // own, abstract, or not default-constructible.
    static std::optional<Entry> Find(TypeId type);
    // A new component of exactly `type`, not attached; null without a factory.
    static std::unique_ptr<Component> Create(TypeId type);
};

namespace detail {

template <class M>
struct MemberOwner;
template <class R, class C>
struct MemberOwner<R C::*> {
    using type = C;
};
template <class C>
inline constexpr bool kIsCloneable = false;
template <class D, class B>
inline constexpr bool kIsCloneable<Cloneable<D, B>> = true;
template <class C, class T>
inline constexpr bool kIsCloneableOf = false;
template <class T, class B>
inline constexpr bool kIsCloneableOf<Cloneable<T, B>, T> = true;

template <class T>
constexpr ComponentCopy CopyKindOf() {
    if constexpr (requires { &T::CloneComponent; }) {
        using Owner = typename MemberOwner<decltype(&T::CloneComponent)>::type;
        if constexpr (std::is_same_v<Owner, Component>)
            return std::is_copy_constructible_v<T> ? ComponentCopy::ByCopyConstructor : ComponentCopy::NotAtAll;
        else if constexpr (kIsCloneable<Owner> && !kIsCloneableOf<Owner, T>)
            return ComponentCopy::AsAnotherType;
    }
    // Its own CloneComponent, or one of a base written by hand: trusted.
    return ComponentCopy::AsItself;
}

template <class T>
std::unique_ptr<Component> MakeComponent() {
    auto component = std::make_unique<T>();
    RecordCopy(*component);
    return component;
}

}  // namespace detail
}  // namespace engine::scene

namespace engine {

namespace scene::detail {
// A component type with a registration of its own (ENGINE_REGISTER_TYPE or ..._INLINE).
template <class T>
concept OwnRegisteredComponent = std::is_base_of_v<Component, T> && engine::detail::adl::HasOwnRegistration<T>;
}  // namespace scene::detail

// The type's own registration, then what the scene keeps of it: its execution order and its factory.
template <scene::detail::OwnRegisteredComponent T>
struct TypeRegistration<T> {
    static void Register(TypeBuilder<T>& r) {
        detail::adl::CallOwnRegistration(r);
        scene::ExecutionOrder::Declare(typeid(T), r.Info().ExecutionOrder());
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            scene::ComponentFactory::Add(r.Info().Id(),
                                         {&scene::detail::MakeComponent<T>, scene::detail::CopyKindOf<T>()});
    }
};

}  // namespace engine
