/*
 * Lets code that knows a field only by its runtime type work with Ref values. Registrations fill a
 * mutex-guarded table from value type to remap function; RemapRegisteredFields walks a component's
 * fields, looks each value's type up there and writes the remapped value back. Separately,
 * ResolveRefTarget picks the object that can stand for a wanted type, or throws.
 */
#include "engine/scene/RefRegistry.h"

#include <map>
#include <mutex>
#include <typeindex>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::scene {
namespace detail {
namespace {

struct RemapTable {
    std::mutex mutex;
    std::map<std::type_index, RefRemapFunction> functions;
};

// Built on first use, because registrations run from static initializers in other source files, in
// no fixed order.
RemapTable& Table() {
    static RemapTable table;
    return table;
}

}  // namespace

void AddRefRemapper(const std::type_info& valueType, RefRemapFunction fn) {
    std::lock_guard lock(Table().mutex);
    Table().functions[std::type_index(valueType)] = fn;
}

RefRemapFunction FindRefRemapper(const std::type_info& valueType) {
    std::lock_guard lock(Table().mutex);
    auto it = Table().functions.find(std::type_index(valueType));
    return it == Table().functions.end() ? nullptr : it->second;
}

// A component passed in is tested only by itself; the search through transform and components
// needs a SceneObject to start from.
Object* ResolveRefTarget(Object* object, bool (*gives)(Object*), const std::type_info& wanted) {
    if (gives(object)) return object;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (gives(&o->GetTransform())) return &o->GetTransform();
        for (Component* c : o->Components())
            if (gives(c)) return c;
    }
    ThrowRefMismatch(object, wanted);
}

Object* AsObject(const std::shared_ptr<SceneObject>& object) {
    return object.get();
}

// A null object fails both casts and is reported as "the value".
void ThrowRefMismatch(const Object* object, const std::type_info& wanted) {
    std::string what = "the value";
    if (auto* o = dynamic_cast<const SceneObject*>(object))
        what = "object '" + o->Name() + "'";
    else if (auto* c = dynamic_cast<const Component*>(object))
        what = TypeName(typeid(*c)) + " on '" + c->Name() + "'";
    const TypeId type = TypeRegistry::FindByNative(wanted);
    throw InvalidCastException(what + " does not give a " + (type ? type.FullName() : TypeName(wanted)));
}

}  // namespace detail

void RemapRegisteredFields(Component& component, const Remapper& remapper) {
    const TypeId type = TypeRegistry::FindByNative(typeid(component));
    if (!type) return;
    // Upcast starts from the runtime type, so it needs the address of the complete object, which
    // can differ from that of its Component base.
    void* full = dynamic_cast<void*>(&component);
    for (const FieldInfo* field : type.Info().AllFields()) {
        if (field->isStatic) continue;
        void* self = TypeRegistry::Upcast(full, type, field->declaringType);
        if (!self) continue;
        Any value = field->Get(self);
        const detail::RefRemapFunction fn = detail::FindRefRemapper(value.type());
        if (!fn) continue;
        try {
            fn(value, remapper);
            field->Set(self, value);
        } catch (const std::exception& e) {
            // One failing remap is logged and the loop goes on with the remaining fields.
            Log::Error("Remapping field '" + field->name + "' of " + type.FullName() + " failed: " + e.what());
        }
    }
}

}  // namespace engine::scene
