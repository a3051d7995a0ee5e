/*
 * Supplies the default resource type and builds an enum attribute's choices, either from its fixed
 * list or by reading a class's static string fields through the type registry.
 */
#include "util/Attributes/InspectorAttributes.h"

#include <any>

#include "engine/core/base/Log.h"
#include "engine/scene/Object.h"

ResourceLinkAttribute::ResourceLinkAttribute() : resourceType(engine::TypeOf<engine::scene::Object>()) {}

std::vector<std::string> EnumAttribute::ListForEnum() const {
    if (!listSourceClass) return listForEnum;
    const engine::TypeInfo& source = listSourceClass->Info();
    if (!listSourceMethod.empty()) {
        engine::Log::Error("EnumAttribute: list source method '" + listSourceMethod + "' of " + source.FullName() +
                           " cannot be called at run time");
        return {};
    }
    std::vector<std::string> values;
    for (const engine::FieldInfo& field : source.Fields()) {
        if (!field.isStatic || field.type != engine::TypeOf<std::string>()) continue;
        // A static field belongs to no instance, hence the null.
        const engine::Any value = field.Get(nullptr);
        // The pointer form of any_cast gives null on a type mismatch instead of throwing.
        if (const auto* text = std::any_cast<std::string>(&value)) values.push_back(*text);
    }
    return values;
}
