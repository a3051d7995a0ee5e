/*
 * Writes one stored difference back onto an object: the field is found by name, the address is
 * moved to the class that declares it, and the JSON text is read as the field's type. The write
 * comes last, so each early return leaves the object as it was.
 */
#include "foundation/Serialization/SerializedField.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "foundation/Json/Json.h"
#include "foundation/Serialization/SerializeUtility.h"

namespace Serialization {

void SerializedField::ApplyValue(const engine::ObjectPtr& obj) const {
    if (obj) ApplyValue(obj.Get(), obj.Type());
}

void SerializedField::ApplyValue(void* obj, engine::TypeId type) const {
    if (!obj) return;
    // The lookup goes by name alone and does not ask for the attribute DiffFields filtered on.
    const engine::FieldInfo* target = SerializeUtility::GetDeepField(type, field, kInstanceFields);
    if (!target) return;
    void* at = engine::TypeRegistry::Upcast(obj, type, target->declaringType);
    if (!at) return;
    engine::Any value;
    try {
        value = Ondrel::Json::Deserialize(jsonValue, target->type);
    } catch (const std::exception& e) {
        engine::Log::Error("SerializedField: the value of '" + field + "' cannot be read (" + e.what() +
                           "); the field keeps its value.");
        return;
    }
    if (!value.has_value()) return;
    try {
        target->Set(at, value);
    } catch (const engine::InvalidCastException&) {
        // Not a value of the field's type: nothing is written.
    }
}

}  // namespace Serialization
