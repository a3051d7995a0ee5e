#pragma once
// The binding interface for clip properties beyond the transform and the active flag: a component
// (a renderer, a UI graphic, a canvas group) answers the names it drives ("color.r", "alpha",
// "material._CutOff") and returns false for the rest.
#include <string_view>

namespace engine::anim {

class IAnimatedProperties {
public:
    virtual ~IAnimatedProperties() = default;
    // Applies a sampled value; false when this component does not drive that property.
    virtual bool SetAnimatedProperty(std::string_view property, float value) = 0;
};

}  // namespace engine::anim
