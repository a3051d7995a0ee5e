#pragma once
// Lets the reflection registry hold scene references as fields: a Ref<T> field is typed as T (as
// a shared pointer is) and accepts a reference to any scene object or component that gives a T
// (the object itself, its transform, or its first T component). Include this header in every
// source file that registers a Ref field, before the registration.
//
// Components loaded from content copy their Ref fields on Instantiate; RemapRegisteredFields
// (called by SerializedComponent) points those that target the copied subtree at the copies.
#include <any>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Remapper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace content {
// Stands for scene::SceneObject in the registry: the object type cannot be copied, but its
// implicit copy constructor looks usable to the registry's value traits.
struct SceneObjectType {};
}  // namespace content

template <>
struct HeldType<scene::SceneObject> {
    using type = content::SceneObjectType;
};
template <>
struct TypeRegistration<content::SceneObjectType> {
    static void Register(TypeBuilder<content::SceneObjectType>& r) { r.Name("engine.scene.SceneObject"); }
};

template <class T>
struct HeldType<scene::Ref<T>> {
    using type = typename HeldType<std::remove_cv_t<T>>::type;
};

namespace content::detail {

using RemapFunction = void (*)(std::any& value, const scene::Remapper& remapper);
// Remembers how to remap a field value of this exact type (Ref<T>, std::vector<Ref<T>>).
void AddRefRemapper(const std::type_info& valueType, RemapFunction fn);
RemapFunction FindRefRemapper(const std::type_info& valueType);
[[noreturn]] void ThrowRefMismatch(const scene::Object* object, const std::type_info& wanted);

template <class V>
void RemapValue(std::any& value, const scene::Remapper& remapper) {
    if (V* v = std::any_cast<V>(&value)) remapper.Remap(*v);
}

template <class T>
bool RegisterRefKind() {
    AddRefRemapper(typeid(scene::Ref<T>), &RemapValue<scene::Ref<T>>);
    AddRefRemapper(typeid(std::vector<scene::Ref<T>>), &RemapValue<std::vector<scene::Ref<T>>>);
    return true;
}

// The T an object gives: itself, its transform, or its first T component.
template <class T>
scene::Ref<T> RefFromObject(scene::Object* object) {
    if (!object) return {};
    if (T* t = dynamic_cast<T*>(object)) return scene::Ref<T>(t);
    if (auto* o = dynamic_cast<scene::SceneObject*>(object)) {
        if (T* t = dynamic_cast<T*>(&o->GetTransform())) return scene::Ref<T>(t);
        if (T* t = o->GetComponent<T>()) return scene::Ref<T>(t);
    }
    ThrowRefMismatch(object, typeid(T));
}

}  // namespace content::detail

template <class T>
struct AnyConverter<scene::Ref<T>> {
    static scene::Ref<T> From(const std::any& value) {
        static const bool registered = content::detail::RegisterRefKind<T>();
        (void)registered;
        if (const auto* exact = std::any_cast<scene::Ref<T>>(&value)) return *exact;
        if (!value.has_value()) return {};
        if (const auto* ref = std::any_cast<scene::Ref<scene::Object>>(&value))
            return content::detail::RefFromObject<T>(ref->Get());
        if (const auto* object = std::any_cast<ObjectPtr>(&value)) {
            if (object->IsNull()) return {};
            if (auto typed = object->template As<T>()) return scene::Ref<T>(typed.get());
        }
        if (const auto* root = std::any_cast<std::shared_ptr<scene::SceneObject>>(&value))
            return content::detail::RefFromObject<T>(root->get());
        content::detail::ThrowRefMismatch(nullptr, typeid(T));
    }
};

namespace content {
// Remaps every registered field of the component's runtime type that holds a Ref (or a list of
// them) into the copied subtree.
void RemapRegisteredFields(scene::Component& component, const scene::Remapper& remapper);
}  // namespace content

}  // namespace engine
