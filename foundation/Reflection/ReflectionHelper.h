#pragma once
// Reads and writes a field named at run time, and turns a method named at run time into a callback,
// through the engine's type registry. With an object, instance members are searched; without one,
// class-level members; without a type, nothing is found.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::Trellon::Reflection {

class ReflectionHelper {
public:
    static const engine::FieldInfo* GetFieldInfo(engine::TypeId type, const void* obj, std::string_view name);

    // The field's value as a T; nothing when the field is missing or its value is empty; a value that
    // is not a T is an invalid-cast error.
    template <class T>
    static std::optional<T> GetFieldValue(engine::TypeId type, const void* obj, std::string_view name) {
        const engine::FieldInfo* field = GetFieldInfo(type, obj, name);
        if (!field) return std::nullopt;
        engine::Any value = field->Get(obj);
        if (!value.has_value()) return std::nullopt;
        return engine::AnyCast<T>(value);
    }
    // Writes the value when the field exists; nothing otherwise.
    static void SetFieldValue(engine::TypeId type, void* obj, std::string_view name, const engine::Any& value);

    // A callback bound to `objectInstance` for the method of that name. A missing method raises an
    // argument error when throwOnBindFailure is set and gives an empty callback otherwise.
    static std::function<void(const engine::Any&)> CreateDelegateToMethod(engine::TypeId objectType,
                                                                          std::string_view methodName,
                                                                          bool throwOnBindFailure,
                                                                          void* objectInstance = nullptr);
};

}  // namespace Modules::Trellon::Reflection
