/*
 * Divides both sides of the picture by one ratio, so its proportions are kept; the splash type
 * decides how that ratio follows from the width and height ratios. The shorter overload supplies
 * the current device's screen size.
 */
#include "foundation/Splash/SplashHelperUtility.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "engine/core/text/Format.h"
#include "engine/platform/device/IDevice.h"

namespace Modules::General {

engine::Vector2 SplashHelperUtility::CalculateSplashSize(engine::Vector2 textureSize, int splashType) {
    const auto& device = engine::platform::Device::Current();
    return CalculateSplashSize(
        textureSize,
        engine::Vector2(static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())),
        splashType);
}

engine::Vector2 SplashHelperUtility::CalculateSplashSize(engine::Vector2 textureSize, engine::Vector2 screenSize,
                                                         int splashType) {
    // Above 1 the picture is larger than the screen on that side. The screen sides must not be
    // zero.
    const float widthRatio = textureSize.x / screenSize.x;
    const float heightRatio = textureSize.y / screenSize.y;
    float ratio = 1.0f;
    switch (splashType) {
        case 0:
            // The 1.0 keeps small pictures as they are: 100x100 on 200x400 has ratios 0.5 and
            // 0.25, yet stays 100x100.
            ratio = std::max({widthRatio, heightRatio, 1.0f});
            break;
        case 1:
            ratio = std::max(widthRatio, heightRatio);
            break;
        case 2:
            // 1000x500 on 2000x2000 takes 0.25 and becomes 4000x2000, running past the screen's
            // width.
            ratio = std::min(widthRatio, heightRatio);
            break;
        default:
            throw engine::NotImplementedException(
                engine::Format("Splash type with value {0} not implemented!", splashType));
    }
    return engine::Vector2(textureSize.x / ratio, textureSize.y / ratio);
}

}  // namespace Modules::General
