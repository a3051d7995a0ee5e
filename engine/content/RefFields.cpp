/*
 * Lets code that handles Ref fields work on values whose type is known only at run time. A table
 * maps each value type to a function that remaps it; RemapRegisteredFields reads a component's
 * registered fields, finds the function for each value and writes the result back. The mutex
 * covers the table alone, not the remapping.
 */
#include "engine/content/RefFields.h"

#include <map>
#include <mutex>
#include <typeindex>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"

namespace engine::content {
namespace detail {
namespace {

struct RemapTable {
    std::mutex mutex;
    std::map<std::type_index, RemapFunction> functions;
};

RemapTable& Table() {
    static RemapTable table;
    return table;
}

}  // namespace

void AddRefRemapper(const std::type_info& valueType, RemapFunction fn) {
    std::lock_guard lock(Table().mutex);
    // Adding the same value type again replaces its function.
    Table().functions[std::type_index(valueType)] = fn;
}

RemapFunction FindRefRemapper(const std::type_info& valueType) {
    std::lock_guard lock(Table().mutex);
    auto it = Table().functions.find(std::type_index(valueType));
    return it == Table().functions.end() ? nullptr : it->second;
}

void ThrowRefMismatch(const scene::Object* object, const std::type_info& wanted) {
    std::string what = "the value";
    // A null object fails both casts and keeps the wording "the value".
    if (auto* o = dynamic_cast<const scene::SceneObject*>(object))
        what = "object '" + o->Name() + "'";
    else if (auto* c = dynamic_cast<const scene::Component*>(object))
        what = scene::TypeName(typeid(*c)) + " on '" + c->Name() + "'";
    const TypeId type = TypeRegistry::FindByNative(wanted);
    throw InvalidCastException(what + " does not give a " + (type ? type.FullName() : scene::TypeName(wanted)));
}

}  // namespace detail

void RemapRegisteredFields(scene::Component& component, const scene::Remapper& remapper) {
    const TypeId type = TypeRegistry::FindByNative(typeid(component));
    if (!type) return;
    // Upcast starts from the most derived object, which this cast finds.
    void* full = dynamic_cast<void*>(&component);
    for (const FieldInfo* field : type.Info().AllFields()) {
        if (field->isStatic) continue;
        // A field inherited from a base is read through that base's part of the object.
        void* self = TypeRegistry::Upcast(full, type, field->declaringType);
        if (!self) continue;
        Any value = field->Get(self);
        const detail::RemapFunction fn = detail::FindRefRemapper(value.type());
        // No remapper means the value needs no remapping, so the field stays untouched.
        if (!fn) continue;
        try {
            fn(value, remapper);
            field->Set(self, value);
        } catch (const std::exception& e) {
            // One failing field is logged and the loop goes on with the next.
            Log::Error("Remapping field '" + field->name + "' of " + type.FullName() + " failed: " + e.what());
        }
    }
}

}  // namespace engine::content
