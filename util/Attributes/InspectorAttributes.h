#pragma once
// Marker attributes that steer the authoring tool's inspector. At run time they only carry
// their fields; ResourceLinkAttribute marks fields that hold a resource path.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"

// Base of the attributes that choose a property drawer.
class PropertyAttribute {
public:
    virtual ~PropertyAttribute() = default;
};

class ButtonAttribute : public PropertyAttribute {
public:
    float ButtonHeight = 0.f;
    std::string Name;
    std::string Style;
    bool Expanded = false;
    bool drawResult = false;
    bool drawResultIsSet = false;
};

class EnumArrayAttribute : public PropertyAttribute {
public:
    EnumArrayAttribute(std::string propertyName, engine::TypeId enumType)
        : PropertyName(std::move(propertyName)), EnumType(enumType) {}
    std::string PropertyName;
    engine::TypeId EnumType;
};

class EnumFlagsAttribute : public PropertyAttribute {};

// Derives from the plain attribute base, not the drawer one.
class OverrideAttribute {};

class PropertyValueAttribute : public PropertyAttribute {
public:
    explicit PropertyValueAttribute(std::string propertySetterName) : propertyName(std::move(propertySetterName)) {}
    const std::string& PropertyName() const { return propertyName; }

private:
    std::string propertyName;
};

class SortingLayerAttribute : public PropertyValueAttribute {
public:
    using PropertyValueAttribute::PropertyValueAttribute;
};

class ResourceLinkAttribute : public PropertyAttribute {
public:
    // Without an argument: any engine object.
    ResourceLinkAttribute();
    explicit ResourceLinkAttribute(engine::TypeId type) : resourceType(type) {}
    engine::TypeId resourceType;
};

class EnumAttribute : public PropertyAttribute {
public:
    explicit EnumAttribute(std::vector<std::string> list) : listForEnum(std::move(list)) {}
    EnumAttribute(engine::TypeId sourceClass, std::string sourceMethod = {})
        : listSourceClass(sourceClass), listSourceMethod(std::move(sourceMethod)) {}

    // The given list; with a source class, the values of its registered static string fields.
    // A source method cannot be called through the registry: that gives an empty list (logged).
    std::vector<std::string> ListForEnum() const;

    std::vector<std::string> listForEnum;
    std::optional<engine::TypeId> listSourceClass;
    std::string listSourceMethod;
};

class SceneNameAttribute : public PropertyAttribute {};
class VectorCompactAttribute : public PropertyAttribute {};
