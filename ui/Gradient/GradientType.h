#pragma once
// The kinds of camera background gradient and the shader keyword that draws each.
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Tevik {

enum class GradientType {
    Horizontal = 0,
    Vertical = 1,
    Radial = 2,
    RadialAspectFitWidth = 3,
    RadialAspectFitHeight = 4
};

// The keyword of a kind; any other value throws ArgumentOutOfRangeException naming "gradientType".
const std::string& GradientKeyword(GradientType gradientType);

ENGINE_DECLARE_TYPE(GradientType);

}  // namespace Tevik
