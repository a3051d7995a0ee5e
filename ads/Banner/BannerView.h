#pragma once
// An on-screen placeholder for a banner: lays a rectangle out as a banner of the given settings would
// sit on the device (size class times the density multiplier, anchored by position, clear of the
// home-button area and the notch) and names the placement in its label.
#include <string>

#include "ads/Banner/CustomBannerSettings.h"
#include "engine/content/SerializedComponent.h"
#include "engine/platform/device/IDevice.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Modules::Advertising {

class BannerView : public engine::content::SerializedComponent<BannerView> {
public:
    struct BannerViewSettings {
        engine::Vector2 size;
        engine::Vector2 anchor;
        engine::Vector2 positionShift;
    };

    static constexpr const char* bannerDescription = "BANNER: {0}";

    BannerView() = default;
    BannerView(const BannerView&) = delete;  // cloned from its registered fields

    // Lays the rectangle out for the device's current orientation, labels it and shows the view.
    void Show(const CustomBannerSettings& bannerSettings, const std::string& placementName);
    void Hide();

    // DPI / 160, rounded to the nearest integer with halves to even.
    static int DensityMultiplier(int dpi);
    static BannerViewSettings GetBannerSettings(const CustomBannerSettings& bannerSettings,
                                                engine::platform::ScreenOrientation orientation);

    engine::Ref<engine::ui::RectTransform> viewRect;
    engine::Ref<engine::ui::Label> viewText;
};

ENGINE_DECLARE_TYPE(BannerView);

}  // namespace Modules::Advertising
