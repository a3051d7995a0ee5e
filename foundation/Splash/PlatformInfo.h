/*
 * Describes one splash slot as settings fixed at construction plus a texture that can be assigned
 * later, and gives the Android store target as a compile-time constant. The two parts do not
 * depend on each other.
 */
#pragma once
// The store a build targets, and one splash-picture slot of a platform's build settings.
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace Modules::General {

enum class AndroidTarget { None = 0, GooglePlay = 1, Amazon = 2, Samsung = 3, Huawei = 4 };

class PlatformInfo {
public:
    // Being constexpr, the answer can be used in constant expressions; it is None for every
    // caller.
    static constexpr AndroidTarget GetAndroidTarget() { return AndroidTarget::None; }
};

// Universal is the default in both constructors, and ToString leaves it out of the label.
enum class PlatformSplashOrientation { Universal = 0, Portrait = 1, Landscape = 2 };

class PlatformSplash {
public:
    PlatformSplash(std::string serializedPropertyName, std::string description, int width, int height, int targetDevice,
                   PlatformSplashOrientation orientation = PlatformSplashOrientation::Universal);
    PlatformSplash(std::string serializedPropertyName, std::string description, int targetDevice,
                   PlatformSplashOrientation orientation = PlatformSplashOrientation::Universal);

    const std::string& Description() const { return description; }
    const std::string& SerializedPropertyName() const { return serializedPropertyName; }
    int Width() const { return width; }
    int Height() const { return height; }
    PlatformSplashOrientation Orientation() const { return orientation; }
    int TargetDevice() const { return targetDevice; }
    const std::shared_ptr<engine::render::Texture2D>& Texture() const { return texture; }
    // Shares ownership of the texture with the caller and releases the slot's hold on the previous
    // one; null empties the slot.
    void SetTexture(std::shared_ptr<engine::render::Texture2D> value) { texture = std::move(value); }
    // Both sides must be positive: 320 by 0 counts as no fixed size.
    bool HasFixedSize() const { return width > 0 && height > 0; }

    // "Description (WxH, Portrait)": the size when fixed, the orientation when not Universal.
    std::string ToString() const;

private:
    std::string description;
    std::string serializedPropertyName;
    int width = 0;
    int height = 0;
    // Has no initial value here, so each constructor has to set it.
    PlatformSplashOrientation orientation;
    int targetDevice = 0;
    std::shared_ptr<engine::render::Texture2D> texture;
};

}  // namespace Modules::General
