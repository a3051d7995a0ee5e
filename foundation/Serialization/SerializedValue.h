#pragma once
// A typed value slot that content can store: one field per kind, the kind chosen by the value's
// exact runtime type.
#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Serialization {

enum class SerializedType : int32_t {
    Boolean = 1,
    Integer = 2,
    Float = 3,
    String = 4,
    ObjectReference = 5,
    Vector2 = 6,
    Vector3 = 7,
    Vector4 = 8,
    Rect = 9,
    AnimationCurve = 10,
    Bounds = 11,
    Gradient = 12,
    Quaternion = 13,
    Generic = 14,
};

class SerializedValue {
public:
    SerializedValue() = default;
    // The kind is that of the value's exact runtime type; a type outside the table is a
    // key-not-found error.
    SerializedValue(const engine::Any& value, std::string name);
    SerializedValue(const std::type_info& type, std::string name);

    void SetParameterType(const std::type_info& type);
    // The field that matches the kind; nothing for the kinds without a field.
    engine::Any Value() const;
    // Stores into the field of the kind; other kinds ignore the value.
    void SetValue(const engine::Any& value);

    // Exact runtime type -> kind. An enumeration value's own type is not in it, as the table keys
    // only the enumeration base type.
    static const std::unordered_map<std::type_index, SerializedType>& typeDict();

    bool boolValue = false;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    engine::ObjectPtr objectValue;
    engine::Vector2 vector2Value;
    engine::Vector3 vector3Value;
    SerializedType parameterType = SerializedType::Boolean;
    std::string parameterName;
};

// The enumeration base type's stand-in in the kind table.
struct EnumBase {};

}  // namespace Serialization
