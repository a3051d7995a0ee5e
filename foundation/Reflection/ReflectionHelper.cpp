#include "foundation/Reflection/ReflectionHelper.h"

#include "engine/core/base/Exceptions.h"

namespace Modules::Trellon::Reflection {

const engine::FieldInfo* ReflectionHelper::GetFieldInfo(engine::TypeId type, const void* obj, std::string_view name) {
    if (!type) return nullptr;
    const engine::FieldInfo* field = type.Info().FindField(name);
    if (!field || field->isStatic != (obj == nullptr)) return nullptr;
    return field;
}

void ReflectionHelper::SetFieldValue(engine::TypeId type, void* obj, std::string_view name, const engine::Any& value) {
    if (const engine::FieldInfo* field = GetFieldInfo(type, obj, name)) field->Set(obj, value);
}

std::function<void(const engine::Any&)> ReflectionHelper::CreateDelegateToMethod(engine::TypeId objectType,
                                                                                 std::string_view methodName,
                                                                                 bool throwOnBindFailure,
                                                                                 void* objectInstance) {
    const engine::MethodInfo* method = objectType ? objectType.Info().FindMethod(methodName) : nullptr;
    if (!method || !objectInstance) {
        if (throwOnBindFailure)
            throw engine::ArgumentException(
                "Cannot bind to the target method because its signature is not compatible with that of the delegate "
                "type.");
        return {};
    }
    return [method, objectInstance](const engine::Any& argument) { method->Invoke(objectInstance, argument); };
}

}  // namespace Modules::Trellon::Reflection
