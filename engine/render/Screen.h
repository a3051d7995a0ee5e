#pragma once
// The screen the cameras draw to, in pixels with the origin at the bottom left (as pointer
// events). Sizes come from the platform's device facts, so tests and headless runs set them there.
#include "engine/core/math/Rect.h"

namespace engine::render {

class Screen {
public:
    static int Width();
    static int Height();
    // The device's safe area in screen pixels.
    static Rect SafeArea();
    static float Dpi();
};

}  // namespace engine::render
