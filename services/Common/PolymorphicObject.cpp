/*
 * Restores an object from JSON that names its own type, reading the text once for the name and
 * again as that type.
 */
#include "services/Common/PolymorphicObject.h"

#include "engine/core/base/Exceptions.h"
#include "foundation/Json/Json.h"

namespace Vexo::HelperClasses {

// TypeOf is given the base class here, so a derived object also starts with the base's name.
PolymorphicObject::PolymorphicObject() : AssemblyQualifiedName(QualifiedName(engine::TypeOf<PolymorphicObject>())) {}

std::string PolymorphicObject::QualifiedName(engine::TypeId type) {
    const engine::TypeInfo& info = type.Info();
    return info.Module().empty() ? info.FullName() : info.FullName() + ", " + info.Module();
}

engine::ObjectPtr PolymorphicObject::FromJson(std::optional<std::string_view> json, engine::TypeId requested) {
    if (!json) return nullptr;
    const auto header = Ondrel::Json::Deserialize<std::shared_ptr<PolymorphicObject>>(json);
    if (!header) return nullptr;
    const engine::TypeId named = engine::TypeRegistry::FindByName(header->AssemblyQualifiedName);
    // The named type must be registered, derive from PolymorphicObject and fit the requested type,
    // all checked before the second read creates anything.
    if (!named || !engine::TypeRegistry::IsAssignable(named, engine::TypeOf<PolymorphicObject>()) ||
        !engine::TypeRegistry::IsAssignable(named, requested))
        throw engine::InvalidCastException("Specified cast is not valid.");
    engine::Any value = Ondrel::Json::Deserialize(json, named);
    // The pointer form of any_cast gives null on a mismatch instead of throwing bad_any_cast, so
    // callers see the same InvalidCastException either way.
    if (const auto* object = std::any_cast<engine::ObjectPtr>(&value)) return *object;
    throw engine::InvalidCastException("Specified cast is not valid.");
}

ENGINE_REGISTER_TYPE(PolymorphicObject) {
    r.Name("Vexo.HelperClasses.PolymorphicObject").Constructor<>();
    r.Field("AssemblyQualifiedName", &PolymorphicObject::AssemblyQualifiedName);
}

}  // namespace Vexo::HelperClasses
