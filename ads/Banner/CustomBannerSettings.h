#pragma once
// The banner module's settings: which size class, where on the screen, the device density to lay it
// out for, and the notch and home-button margins. The banner view lays a placeholder out from them.
#include "ads/Settings/AdModuleSettings.h"
#include "engine/core/math/Vector2.h"

namespace Modules::Advertising {

class CustomBannerSettings : public AdModuleSettings {
public:
    enum class BannerSizeType {
        BannerType_320x50 = 0,
        BannerType_300x250 = 1,
        BannerType_728x90 = 2,
        BannerType_160x600 = 3,
        BannerType_Custom = 4
    };
    enum class BannerPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };
    // Each value is the device's dots per inch.
    enum class DeviceDPI {
        None = 0,
        Iphone5 = 326,
        Iphone7Plus = 401,
        IphoneX = 463,
        IphoneXr = 324,
        IphoneXsMax = 456,
        SamsungS8 = 568,
        XiaomiRN5 = 403,
        Custom = 465
    };

    // The density used when neither a device nor a custom value is given.
    static constexpr int FallbackDpi = static_cast<int>(DeviceDPI::IphoneX);

    explicit CustomBannerSettings(BannerSizeType sizeType = BannerSizeType::BannerType_320x50,
                                  BannerPosition position = BannerPosition::Bottom,
                                  engine::Vector2 customBannerSize = {}, bool useNotchArea = true,
                                  float notchAreaSize = 63.f, bool useHomeButtonArea = true,
                                  float homeButtonAreaSize = 44.f, DeviceDPI currentDeviceDPI = DeviceDPI::IphoneX,
                                  int customDeviceDPI = 0)
        : sizeType(sizeType),
          position(position),
          customBannerSize(customBannerSize),
          useNotchArea(useNotchArea),
          notchAreaSize(notchAreaSize),
          useHomeButtonArea(useHomeButtonArea),
          homeButtonAreaSize(homeButtonAreaSize),
          currentDeviceDPI(currentDeviceDPI),
          customDeviceDPI(customDeviceDPI) {}

    BannerSizeType SizeType() const { return sizeType; }
    BannerPosition Position() const { return position; }
    const engine::Vector2& CustomBannerSize() const { return customBannerSize; }
    float NotchAreaSize() const { return useNotchArea ? notchAreaSize : 0.f; }
    float HomeButtonAreaSize() const { return useHomeButtonArea ? homeButtonAreaSize : 0.f; }
    AdModule ModuleType() const override { return AdModule::Banner; }
    // The device's density, or the custom one for Custom and None (463 when that is 0).
    int CurrentDeviceDPI() const;

    BannerSizeType sizeType;
    BannerPosition position;
    engine::Vector2 customBannerSize;
    bool useNotchArea;
    float notchAreaSize;
    bool useHomeButtonArea;
    float homeButtonAreaSize;
    DeviceDPI currentDeviceDPI;
    int customDeviceDPI;
};

// An editor marker on settings fields naming the device density they are meant for.
struct DeviceDpiAttribute {
    explicit DeviceDpiAttribute(CustomBannerSettings::DeviceDPI dpiType) : DpiType(dpiType) {}
    CustomBannerSettings::DeviceDPI DpiType;
};

ENGINE_DECLARE_TYPE(CustomBannerSettings::BannerSizeType);
ENGINE_DECLARE_TYPE(CustomBannerSettings::BannerPosition);
ENGINE_DECLARE_TYPE(CustomBannerSettings::DeviceDPI);
ENGINE_DECLARE_TYPE(CustomBannerSettings);

}  // namespace Modules::Advertising
