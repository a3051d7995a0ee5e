#pragma once
// Attributes carried by registered fields. The type registry records no attributes, so a class
// lists here, next to its registration, which of its fields carry which attribute types:
//   FieldAttributes::Add<Pump, NonSerializedAttribute>("cachedFlow");
// An attribute is found also through a more derived attribute type (inherited attributes count).
#include <string>
#include <string_view>

#include "engine/core/meta/TypeRegistry.h"

namespace Serialization {

// Marks a field that is not to be stored.
struct NonSerializedAttribute {};

class FieldAttributes {
public:
    static void Add(engine::TypeId declaringType, std::string_view field, engine::TypeId attribute);
    template <class TDeclaring, class TAttribute>
    static void Add(std::string_view field) {
        Add(engine::TypeOf<TDeclaring>(), field, engine::TypeOf<TAttribute>());
    }
    // Whether the field carries `attribute` or an attribute type derived from it.
    static bool IsDefined(const engine::FieldInfo& field, engine::TypeId attribute);
};

ENGINE_REGISTER_TYPE_INLINE(NonSerializedAttribute) {
    r.Name("Serialization.NonSerializedAttribute");
}

}  // namespace Serialization
