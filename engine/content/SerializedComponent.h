#pragma once
// The base for components that content templates create by type name: copyable for Instantiate
// (Cloneable) and with their registered Ref fields remapped into the copy.
//   class Valve : public engine::content::SerializedComponent<Valve> { ... };
// Register the type with a parameterless constructor and Base<engine::scene::Component>().
#include "engine/scene/Component.h"
#include "engine/scene/RefRegistry.h"

namespace engine::content {

template <class Derived, class Base = scene::Component>
class SerializedComponent : public scene::Cloneable<Derived, Base> {
public:
    using scene::Cloneable<Derived, Base>::Cloneable;
    void RemapReferences(scene::Remapper& remapper) override {
        Base::RemapReferences(remapper);
        scene::RemapRegisteredFields(static_cast<Derived&>(*this), remapper);
    }
};

}  // namespace engine::content
