#pragma once
// The type registry: TypeOf<T>() and the lookups the service containers, the start-up queue, the
// content loader and the game's JSON reader build on (by name, by runtime type, assignability, creation).
// A type registers itself with a few declarative lines next to it (see TypeBuilder.h and README.md):
//   header: ENGINE_DECLARE_TYPE(Valve);            source: ENGINE_REGISTER_TYPE(Valve) { r.Name(...); ... }
// The registration runs on the first TypeOf<Valve>() and, when the source file is linked, at start-up.
#include <atomic>
#include <mutex>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/meta/EnumValue.h"
#include "engine/core/meta/ReadOnlyCollections.h"
#include "engine/core/meta/TypeBuilder.h"

namespace engine {

// Specialise for types (or families of types) that register from a header: built-ins, containers,
// handle types of other modules. `static void Register(TypeBuilder<T>& r)`.
template <class T, class Enable = void>
struct TypeRegistration {};

namespace detail {

TypeInfo* AllocateType(const std::type_info& native);
void PublishType(TypeInfo& info);
std::recursive_mutex& RegistryMutex();
void ReportRegistrationFailure(TypeInfo& info, const char* what);
template <class T>
void ApplyDefaults(TypeInfo& info);

namespace adl {
void RegisterType() = delete;  // stops ordinary lookup here; ADL finds the type's own
template <class T>
concept HasOwnRegistration = requires(TypeBuilder<T>& b) {
    RegisterType(b);
};
template <class T>
void CallOwnRegistration(TypeBuilder<T>& b) {
    RegisterType(b);
}
}  // namespace adl

template <class T>
concept HasHeaderRegistration = requires(TypeBuilder<T>& b) {
    TypeRegistration<T>::Register(b);
};

template <class T>
void RunRegistration(TypeInfo& info) {
    TypeBuilder<T> builder(info);
    ApplyDefaults<T>(info);
    if constexpr (HasHeaderRegistration<T>) {
        TypeRegistration<T>::Register(builder);
        info.isRegistered_ = true;
    } else if constexpr (adl::HasOwnRegistration<T>) {
        adl::CallOwnRegistration(builder);
        info.isRegistered_ = true;
    }
    if constexpr (std::is_class_v<T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        if (info.constructors_.empty() && !info.suppressDefaultConstructor_) builder.template Constructor<>();
    }
}

template <class T>
struct TypeSlot {
    static TypeInfo* Get() {
        static TypeInfo* const info = AllocateType(typeid(T));
        static std::atomic<int> state{0};  // 0 new, 1 registering, 2 done
        if (state.load(std::memory_order_acquire) == 2) return info;
        std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
        if (state.load(std::memory_order_relaxed) == 0) {
            state.store(1, std::memory_order_relaxed);
            try {
                RunRegistration<T>(*info);
            } catch (const std::exception& e) {
                ReportRegistrationFailure(*info, e.what());
            }
            PublishType(*info);
            state.store(2, std::memory_order_release);
        }
        // State 1: this thread is inside the type's own registration (a field of its own type); the
        // record is already usable as an id.
        return info;
    }
};

template <class T>
struct StaticRegistrar {
    StaticRegistrar() { TypeOf<T>(); }
};

}  // namespace detail

template <class T>
TypeId TypeOf() {
    using U = HeldType_t<T>;
    if constexpr (std::is_same_v<U, ObjectPtr>)
        return TypeOf<Any>();
    else
        return TypeId(detail::TypeSlot<U>::Get());
}

class TypeRegistry {
public:
    // By full name ("Ns.Type"), optionally followed by ", Module"; invalid when unknown.
    static TypeId FindByName(std::string_view name);
    // The first type registered with that simple name.
    static TypeId FindBySimpleName(std::string_view name);
    static TypeId FindByNative(const std::type_info& native);
    // The runtime type of a (polymorphic) object when it is registered, else T.
    template <class T>
    static TypeId RuntimeTypeOf(const T& object) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (TypeId t = FindByNative(typeid(object))) return t;
        }
        return TypeOf<T>();
    }

    // Whether a value of `from` can be stored as `to`: the same type, a base or interface (transitively),
    // or the universal object type.
    static bool IsAssignable(TypeId from, TypeId to);
    // A pointer to an object of `from` adjusted to its base `to`; null when `to` is not one.
    static void* Upcast(void* object, TypeId from, TypeId to);
    // Copies every registered instance field of `type` and its base classes (bases first) from one
    // object of that type to another: what a clone made from the registration carries.
    static void CopyFields(TypeId type, const void* from, void* to);

    static ObjectPtr Create(TypeId type);
    // Null (with an error logged) when the name is unknown or the type has no parameterless constructor.
    static ObjectPtr CreateByName(std::string_view name);

    // Every type known so far, in order of first use.
    static std::vector<TypeId> AllTypes();
    // Registers types ahead of use so that lookups by name find them.
    template <class... T>
    static void EnsureRegistered() {
        (TypeOf<T>(), ...);
    }
};

namespace detail {

template <class T>
const void* ViewValue(const Any& value) {
    if constexpr (std::is_copy_constructible_v<T>) {
        if (const T* v = std::any_cast<T>(&value)) return v;
    }
    if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&value)) return shared->get();
    if (const ObjectPtr* object = std::any_cast<ObjectPtr>(&value))
        return TypeRegistry::Upcast(object->Get(), object->Type(), TypeOf<T>());
    return nullptr;
}

template <class T>
void ApplyDefaults(TypeInfo& info) {
    info.isAbstract_ = std::is_abstract_v<T>;
    if constexpr (std::is_void_v<T>)
        info.kind_ = TypeKind::Void;
    else if constexpr (std::is_enum_v<T>)
        info.kind_ = TypeKind::Enum;
    else if constexpr (std::is_arithmetic_v<T>)
        info.kind_ = TypeKind::Primitive;
    else
        info.kind_ = TypeKind::Class;
    if constexpr (!std::is_void_v<T>) {
        if constexpr (std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>)
            info.defaultValue_ = [] { return Any(T{}); };
        info.view_ = &ViewValue<T>;
    }
}

}  // namespace detail
}  // namespace engine

#include "engine/core/meta/BuiltinTypes.h"
#include "engine/core/meta/CoreValueTypes.h"

// In a header, next to the type, in its namespace: makes the type's own registration findable.
#define ENGINE_DECLARE_TYPE(T) void RegisterType(::engine::TypeBuilder<T>& r)
// Inside a class whose registration lists non-public members.
#define ENGINE_TYPE_FRIEND(T) friend void RegisterType(::engine::TypeBuilder<T>& r)

#define ENGINE_META_CAT2(a, b) a##b
#define ENGINE_META_CAT(a, b) ENGINE_META_CAT2(a, b)
// In the type's source file, in its namespace, followed by the registration body (builder `r`).
// Also registers the type while the program starts, when this file is linked in.
#define ENGINE_REGISTER_TYPE(T)                                                                           \
    ENGINE_DECLARE_TYPE(T);                                                                               \
    static const ::engine::detail::StaticRegistrar<T> ENGINE_META_CAT(engineTypeRegistrar_, __COUNTER__); \
    void RegisterType([[maybe_unused]] ::engine::TypeBuilder<T>& r)
// The same in a header (enumerations, header-only classes): registration on first use only.
#define ENGINE_REGISTER_TYPE_INLINE(T) inline void RegisterType([[maybe_unused]] ::engine::TypeBuilder<T>& r)
