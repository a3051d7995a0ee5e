/*
 * Keeps a value in the member that its kind selects. SetParameterType turns a runtime type into
 * the kind through the table, and SetValue and Value both switch on that kind, so it must be set
 * before a value is stored or read. Changing the kind neither converts nor clears what the other
 * members hold.
 */
#include "foundation/Serialization/SerializedValue.h"

#include "engine/core/base/Exceptions.h"

namespace Serialization {

const std::unordered_map<std::type_index, SerializedType>& SerializedValue::typeDict() {
    // Built on the first call and shared by all instances. The kinds from Vector4 onwards have no
    // entry, so SetParameterType cannot select them.
    static const std::unordered_map<std::type_index, SerializedType> table = {
        {typeid(bool), SerializedType::Boolean},
        {typeid(int32_t), SerializedType::Integer},
        {typeid(float), SerializedType::Float},
        {typeid(std::string), SerializedType::String},
        {typeid(engine::ObjectPtr), SerializedType::ObjectReference},
        {typeid(engine::Vector2), SerializedType::Vector2},
        {typeid(engine::Vector3), SerializedType::Vector3},
        {typeid(EnumBase), SerializedType::Integer},
    };
    return table;
}

void SerializedValue::SetParameterType(const std::type_info& type) {
    auto it = typeDict().find(type);
    // Thrown before parameterType is assigned, so a failed call keeps the old kind. An empty value
    // has the type void, which is not in the table, and so ends here too.
    if (it == typeDict().end()) throw engine::KeyNotFoundException("The given key was not present in the dictionary.");
    parameterType = it->second;
}

SerializedValue::SerializedValue(const engine::Any& value, std::string name) {
    // Must come before SetValue: with the initial kind, Boolean, a float would be cast to bool.
    SetParameterType(value.type());
    parameterName = std::move(name);
    SetValue(value);
}

// Sets up a slot without a value; for float, Value gives 0.0f until SetValue is called.
SerializedValue::SerializedValue(const std::type_info& type, std::string name) {
    SetParameterType(type);
    parameterName = std::move(name);
}

engine::Any SerializedValue::Value() const {
    switch (parameterType) {
        case SerializedType::Boolean:
            return boolValue;
        case SerializedType::Integer:
            return intValue;
        case SerializedType::Float:
            return floatValue;
        case SerializedType::String:
            return stringValue;
        case SerializedType::ObjectReference:
            return objectValue;
        case SerializedType::Vector2:
            return vector2Value;
        case SerializedType::Vector3:
            return vector3Value;
        default:
            return {};
    }
}

void SerializedValue::SetValue(const engine::Any& value) {
    // The kind decides the cast, not the type of the value passed in, and storing never changes
    // the kind.
    switch (parameterType) {
        case SerializedType::Boolean:
            boolValue = engine::AnyCast<bool>(value);
            break;
        case SerializedType::Integer:
            intValue = engine::AnyCast<int32_t>(value);
            break;
        case SerializedType::Float:
            floatValue = engine::AnyCast<float>(value);
            break;
        case SerializedType::String:
            stringValue = engine::AnyCast<std::string>(value);
            break;
        case SerializedType::ObjectReference:
            objectValue = engine::AnyCast<engine::ObjectPtr>(value);
            break;
        case SerializedType::Vector2:
            vector2Value = engine::AnyCast<engine::Vector2>(value);
            break;
        case SerializedType::Vector3:
            vector3Value = engine::AnyCast<engine::Vector3>(value);
            break;
        default:
            break;
    }
}

}  // namespace Serialization
