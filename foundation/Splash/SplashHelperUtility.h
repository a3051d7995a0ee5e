#pragma once
// How large to draw the splash picture on the current screen.
#include "engine/core/math/Vector2.h"

namespace Modules::General {

class SplashHelperUtility {
public:
    // Type 0: shrink to fit, never enlarge; 1: fit on the tighter side (enlarged when smaller);
    // 2: cover the screen. Another type is a NotImplementedException.
    static engine::Vector2 CalculateSplashSize(engine::Vector2 textureSize, int splashType = 0);
    // The same for a given screen size.
    static engine::Vector2 CalculateSplashSize(engine::Vector2 textureSize, engine::Vector2 screenSize, int splashType);
};

}  // namespace Modules::General
