#pragma once
// Ref<T> in the type registry. A Ref<T> field or parameter is typed as T (as a shared pointer is)
// and accepts a reference to any scene object or component that gives a T: the object itself,
// its transform, or its first T component. Ref.h includes this, so every file that names Ref<T>
// sees the same TypeOf<Ref<T>>().
//
// Components copied by Instantiate have their registered Ref fields (and lists of them) pointed
// at the copied subtree by RemapRegisteredFields (content's SerializedComponent calls it).
#include <any>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/meta/AnyCast.h"
#include "engine/core/meta/TypeId.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Remapper.h"

namespace engine {

template <class T>
struct HeldType<scene::Ref<T>> {
    using type = typename HeldType<std::remove_cv_t<T>>::type;
};

}  // namespace engine

namespace engine::scene {

class Component;
class SceneObject;

namespace detail {

using RefRemapFunction = void (*)(std::any& value, const Remapper& remapper);
// Remembers how to remap a field value of this exact type (Ref<T>, std::vector<Ref<T>>).
void AddRefRemapper(const std::type_info& valueType, RefRemapFunction fn);
RefRemapFunction FindRefRemapper(const std::type_info& valueType);

// `object` itself, its transform or its first component that `gives` accepts;
// InvalidCastException naming `wanted` when none does.
Object* ResolveRefTarget(Object* object, bool (*gives)(Object*), const std::type_info& wanted);
Object* AsObject(const std::shared_ptr<SceneObject>& object);
[[noreturn]] void ThrowRefMismatch(const Object* object, const std::type_info& wanted);

template <class V>
void RemapRefValue(std::any& value, const Remapper& remapper) {
    if (V* v = std::any_cast<V>(&value)) remapper.Remap(*v);
}

template <class T>
bool RegisterRefKind() {
    AddRefRemapper(typeid(Ref<T>), &RemapRefValue<Ref<T>>);
    AddRefRemapper(typeid(std::vector<Ref<T>>), &RemapRefValue<std::vector<Ref<T>>>);
    return true;
}
// Registered while the program starts for every Ref<T> a registration can set, so fields set in
// code are remapped too, not only those a loader filled.
template <class T>
struct RefKind {
    static inline const bool registered = RegisterRefKind<T>();
};

template <class T>
Ref<T> RefFromObject(Object* object) {
    if (!object) return {};
    Object* target = ResolveRefTarget(
        object, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }, typeid(T));
    return Ref<T>(dynamic_cast<T*>(target));
}

}  // namespace detail

// Remaps every registered field of the component's runtime type that holds a Ref (or a list of
// them) into the copied subtree.
void RemapRegisteredFields(Component& component, const Remapper& remapper);

}  // namespace engine::scene

namespace engine {

template <class T>
struct AnyConverter<scene::Ref<T>> {
    static scene::Ref<T> From(const std::any& value) {
        (void)scene::detail::RefKind<T>::registered;
        if (const auto* exact = std::any_cast<scene::Ref<T>>(&value)) return *exact;
        if (!value.has_value()) return {};
        if (const auto* ref = std::any_cast<scene::Ref<scene::Object>>(&value))
            return scene::detail::RefFromObject<T>(ref->Get());
        if (const auto* object = std::any_cast<ObjectPtr>(&value)) {
            if (object->IsNull()) return {};
            if (auto typed = object->template As<T>()) return scene::Ref<T>(typed.get());
        }
        if (const auto* root = std::any_cast<std::shared_ptr<scene::SceneObject>>(&value))
            return scene::detail::RefFromObject<T>(scene::detail::AsObject(*root));
        scene::detail::ThrowRefMismatch(nullptr, typeid(T));
    }
};

}  // namespace engine
