#pragma once
// The base of authored records stored as JSON with their concrete class: construction stores the
// class's qualified name, which the JSON of a derived record carries, and FromJson builds that class.
//   class CurrencyInfo : public Polymorphic<CurrencyInfo, RewardInfo> { ... };
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/meta/TypeRegistry.h"

namespace Vexo::HelperClasses {

class PolymorphicObject {
public:
    std::string AssemblyQualifiedName;

    PolymorphicObject();
    virtual ~PolymorphicObject() = default;

    // The record of the class named in the JSON, as T: null for null text; an invalid-cast error, before
    // anything is built, when the named class is unknown or is no T.
    template <class T>
    static std::shared_ptr<T> FromJson(std::optional<std::string_view> json) {
        return FromJson(json, engine::TypeOf<T>()).template As<T>();
    }
    static engine::ObjectPtr FromJson(std::optional<std::string_view> json, engine::TypeId requested);

    // "Full.Name, Module" (or the full name alone for a type without a module).
    static std::string QualifiedName(engine::TypeId type);
};
ENGINE_DECLARE_TYPE(PolymorphicObject);

// Stores Self as the concrete class; derive each record class through it.
template <class Self, class Base = PolymorphicObject>
class Polymorphic : public Base {
public:
    Polymorphic() { this->AssemblyQualifiedName = PolymorphicObject::QualifiedName(engine::TypeOf<Self>()); }
};

}  // namespace Vexo::HelperClasses
