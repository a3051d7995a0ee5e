#pragma once
// One field difference between two objects: the field's name and its value as JSON text, written
// back onto an object with ApplyValue.
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Serialization {

class SerializedField {
public:
    SerializedField() = default;
    SerializedField(std::string field, std::string jsonValue)
        : field(std::move(field)), jsonValue(std::move(jsonValue)) {}

    // Reads jsonValue as the type of the instance field called `field` (sought on the object's type,
    // then on each base in turn) and writes it when the result is a value of that type. No object or
    // no such field changes nothing; unreadable text is logged and changes nothing.
    void ApplyValue(const engine::ObjectPtr& obj) const;
    void ApplyValue(void* obj, engine::TypeId type) const;

    std::string field;
    std::string jsonValue;

    friend bool operator==(const SerializedField&, const SerializedField&) = default;
};

ENGINE_REGISTER_TYPE_INLINE(SerializedField) {
    r.Name("Serialization.SerializedField")
        .Field("field", &SerializedField::field)
        .Field("jsonValue", &SerializedField::jsonValue);
}

}  // namespace Serialization
