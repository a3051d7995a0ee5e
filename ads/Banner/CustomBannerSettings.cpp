/*
 * Registers the banner settings and their enums with the type system under fixed names, and
 * resolves the density that the layout uses. The resolved density comes from the chosen device,
 * from the custom number, or from the fallback, in that order.
 */
#include "ads/Banner/CustomBannerSettings.h"

namespace Modules::Advertising {

using Settings = CustomBannerSettings;

// The names are given as text apart from the enumerators, so renaming an enumerator in code leaves
// its registered name unchanged, and a new one must be added here by hand.
ENGINE_REGISTER_TYPE(CustomBannerSettings::BannerSizeType) {
    using enum Settings::BannerSizeType;
    r.Name("Modules.Advertising.CustomBannerSettings.BannerSizeType");
    r.Value("BannerType_320x50", BannerType_320x50).Value("BannerType_300x250", BannerType_300x250);
    r.Value("BannerType_728x90", BannerType_728x90).Value("BannerType_160x600", BannerType_160x600);
    r.Value("BannerType_Custom", BannerType_Custom);
}

ENGINE_REGISTER_TYPE(CustomBannerSettings::BannerPosition) {
    using enum Settings::BannerPosition;
    r.Name("Modules.Advertising.CustomBannerSettings.BannerPosition");
    r.Value("Top", Top).Value("Bottom", Bottom).Value("TopLeft", TopLeft).Value("TopRight", TopRight);
    r.Value("BottomLeft", BottomLeft).Value("BottomRight", BottomRight);
}

// Only the name and value pairs are registered; the numbers themselves are the densities that
// CurrentDeviceDPI returns.
ENGINE_REGISTER_TYPE(CustomBannerSettings::DeviceDPI) {
    using enum Settings::DeviceDPI;
    r.Name("Modules.Advertising.CustomBannerSettings.DeviceDPI");
    r.Value("None", None).Value("Iphone5", Iphone5).Value("Iphone7Plus", Iphone7Plus).Value("IphoneX", IphoneX);
    r.Value("IphoneXr", IphoneXr).Value("IphoneXsMax", IphoneXsMax).Value("SamsungS8", SamsungS8);
    r.Value("XiaomiRN5", XiaomiRN5).Value("Custom", Custom);
}

// The accessors apply the use flags, but the registered fields are the raw ones: notchAreaSize
// keeps its number while useNotchArea is off.
ENGINE_REGISTER_TYPE(CustomBannerSettings) {
    r.Name("Modules.Advertising.CustomBannerSettings").Base<AdModuleSettings>();
    r.Field("sizeType", &Settings::sizeType)
        .Field("position", &Settings::position)
        .Field("customBannerSize", &Settings::customBannerSize)
        .Field("useNotchArea", &Settings::useNotchArea)
        .Field("notchAreaSize", &Settings::notchAreaSize)
        .Field("useHomeButtonArea", &Settings::useHomeButtonArea)
        .Field("homeButtonAreaSize", &Settings::homeButtonAreaSize)
        .Field("currentDeviceDPI", &Settings::currentDeviceDPI)
        .Field("customDeviceDPI", &Settings::customDeviceDPI);
}

// A device's enumerator is its density, so a cast is enough: IphoneXr gives 324. Custom is only a
// marker here and its own value of 465 is not used as a density.
int CustomBannerSettings::CurrentDeviceDPI() const {
    if (currentDeviceDPI != DeviceDPI::Custom && currentDeviceDPI != DeviceDPI::None)
        return static_cast<int>(currentDeviceDPI);
    // Zero stands for "not given"; other numbers, negative ones included, are returned as they
    // are.
    return customDeviceDPI == 0 ? FallbackDpi : customDeviceDPI;
}

}  // namespace Modules::Advertising
