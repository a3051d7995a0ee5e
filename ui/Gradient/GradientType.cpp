/*
 * Gives each gradient kind its registered name and the shader keyword that selects it.
 * GradientBackground enables the returned keyword on its material.
 */
#include "ui/Gradient/GradientType.h"

#include "engine/core/base/Exceptions.h"

namespace Tevik {

ENGINE_REGISTER_TYPE(GradientType) {
    r.Name("Tevik.GradientType")
        .Value("Horizontal", GradientType::Horizontal)
        .Value("Vertical", GradientType::Vertical)
        .Value("Radial", GradientType::Radial)
        .Value("RadialAspectFitWidth", GradientType::RadialAspectFitWidth)
        .Value("RadialAspectFitHeight", GradientType::RadialAspectFitHeight);
}

const std::string& GradientKeyword(GradientType gradientType) {
    // Static strings let the function return references that stay valid after the call, without
    // building a string each time.
    static const std::string horizontal = "HORIZONTAL_GRADIENT", vertical = "VERTICAL_GRADIENT",
                             radial = "RADIAL_FIT_GRADIENT", fitWidth = "RADIAL_ASPECT_WIDTH_GRADIENT",
                             fitHeight = "RADIAL_ASPECT_HEIGHT_GRADIENT";
    switch (gradientType) {
        case GradientType::Horizontal:
            return horizontal;
        case GradientType::Vertical:
            return vertical;
        case GradientType::Radial:
            return radial;
        case GradientType::RadialAspectFitWidth:
            return fitWidth;
        case GradientType::RadialAspectFitHeight:
            return fitHeight;
    }
    // Reached only by a number outside the enum, such as 5 cast to GradientType, since every
    // declared kind returns above.
    throw engine::ArgumentOutOfRangeException("gradientType");
}

}  // namespace Tevik
