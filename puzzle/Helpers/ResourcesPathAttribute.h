#pragma once
// Marks a text field as the resource path of an asset type (and whether it is a scene template),
// for the authoring tools.
#include "engine/core/meta/TypeRegistry.h"

class ResourcesPathAttribute {
public:
    ResourcesPathAttribute(engine::TypeId propertyType, bool isBlueprint = false)
        : propertyType(propertyType), isBlueprint(isBlueprint) {}

    engine::TypeId PropertyType() const { return propertyType; }
    bool IsBlueprint() const { return isBlueprint; }

private:
    engine::TypeId propertyType;
    bool isBlueprint;
};
