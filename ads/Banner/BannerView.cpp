/*
 * Turns banner settings into a rectangle on the screen and applies it to the view. Show passes the
 * device's current orientation to GetBannerSettings, which scales the base size by the density,
 * picks an anchor and a shift for the position and adds the notch correction. The calculation is
 * static and keeps no state, so a change of orientation or settings takes effect only with another
 * call of Show. A missing rectangle or label is logged and the rest of the view is still shown.
 */
#include "ads/Banner/BannerView.h"

#include <cfenv>
#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/core/text/Format.h"

namespace Modules::Advertising {

using engine::Vector2;
using engine::platform::ScreenOrientation;
using Position = CustomBannerSettings::BannerPosition;
using SizeType = CustomBannerSettings::BannerSizeType;

ENGINE_REGISTER_TYPE(BannerView) {
    // The view is cloned from its registered fields, so a new reference has to be registered here
    // to reach the clones.
    r.Name("Modules.Advertising.BannerView").Base<engine::scene::Component>();
    r.Field("viewRect", &BannerView::viewRect).Field("viewText", &BannerView::viewText);
}

namespace {

Vector2 BaseSize(const CustomBannerSettings& settings) {
    switch (settings.SizeType()) {
        case SizeType::BannerType_320x50:
            return {320.f, 50.f};
        case SizeType::BannerType_300x250:
            return {300.f, 250.f};
        case SizeType::BannerType_728x90:
            return {728.f, 90.f};
        case SizeType::BannerType_160x600:
            return {160.f, 600.f};
        case SizeType::BannerType_Custom:
            return settings.CustomBannerSize();
    }
    // A value outside the enumerators ends here with a zero size, which stays zero after the
    // density is applied.
    return {};
}

bool IsTop(Position p) {
    return p == Position::Top || p == Position::TopLeft || p == Position::TopRight;
}
bool IsBottom(Position p) {
    return p == Position::Bottom || p == Position::BottomLeft || p == Position::BottomRight;
}

// Pushes the banner inwards only when it touches the edge that holds the notch: the top in
// portrait, the bottom upside down, the right side in LandscapeLeft and the left side in
// LandscapeRight. Centred Top and Bottom banners therefore do not move in landscape.
Vector2 NotchShift(Position position, ScreenOrientation orientation, float notch) {
    switch (orientation) {
        case ScreenOrientation::Portrait:
            return IsTop(position) ? Vector2{0.f, -notch} : Vector2{};
        case ScreenOrientation::PortraitUpsideDown:
            return IsBottom(position) ? Vector2{0.f, notch} : Vector2{};
        case ScreenOrientation::LandscapeLeft:
            return position == Position::TopRight || position == Position::BottomRight ? Vector2{-notch, 0.f}
                                                                                       : Vector2{};
        case ScreenOrientation::LandscapeRight:
            return position == Position::TopLeft || position == Position::BottomLeft ? Vector2{notch, 0.f} : Vector2{};
        case ScreenOrientation::Unknown:
            break;
    }
    return {};
}

}  // namespace

int BannerView::DensityMultiplier(int dpi) {
    const int previous = std::fegetround();
    // nearbyint follows the thread's current rounding mode, so the mode is fixed for this one call
    // and then put back. 463 / 160 is about 2.89 and gives 3; 400 / 160 is 2.5 and gives 2; 80 or
    // less gives 0, which makes the banner's size zero.
    std::fesetround(FE_TONEAREST);
    const double multiplier = std::nearbyint(static_cast<double>(dpi) / 160.0);
    std::fesetround(previous);
    return static_cast<int>(multiplier);
}

// With the default settings 320x50 at 463 dpi becomes 960x150, and Bottom gives the anchor (0.5,
// 0) and the shift (0, 75 + 44) = (0, 119). Half the size is part of the shift so that a rectangle
// with a centred pivot touches the edge instead of straddling it. The home-button and notch
// margins are not multiplied by the density.
BannerView::BannerViewSettings BannerView::GetBannerSettings(const CustomBannerSettings& bannerSettings,
                                                             ScreenOrientation orientation) {
    const float m = static_cast<float>(DensityMultiplier(bannerSettings.CurrentDeviceDPI()));
    BannerViewSettings result;
    result.size = BaseSize(bannerSettings) * m;
    const float w = result.size.x, h = result.size.y;
    const float home = bannerSettings.HomeButtonAreaSize();
    const Position position = bannerSettings.Position();
    const auto place = [&result](Vector2 anchor, Vector2 shift) {
        result.anchor = anchor;
        result.positionShift = shift;
    };
    switch (position) {
        case Position::Top:
            place({0.5f, 1.f}, {0.f, -h / 2});
            break;
        case Position::Bottom:
            place({0.5f, 0.f}, {0.f, h / 2 + home});
            break;
        case Position::TopLeft:
            place({0.f, 1.f}, {w / 2, -h / 2});
            break;
        case Position::TopRight:
            place({1.f, 1.f}, {-w / 2, -h / 2});
            break;
        case Position::BottomLeft:
            place({0.f, 0.f}, {w / 2, h / 2 + home});
            break;
        case Position::BottomRight:
            place({1.f, 0.f}, {-w / 2, h / 2 + home});
            break;
    }
    // The notch comes on top of the home-button margin: the same default banner in
    // PortraitUpsideDown is shifted by 75 + 44 + 63 = 182.
    result.positionShift += NotchShift(position, orientation, bannerSettings.NotchAreaSize());
    return result;
}

void BannerView::Show(const CustomBannerSettings& bannerSettings, const std::string& placementName) {
    const BannerViewSettings layout =
        GetBannerSettings(bannerSettings, engine::platform::Device::Current().Orientation());
    if (auto* rect = viewRect.Get()) {
        // Equal minimum and maximum anchors keep the rectangle from stretching with its parent.
        // Equal offsets then collapse it onto the shift point, so the two sizes must be set after
        // them.
        rect->SetAnchorMin(layout.anchor);
        rect->SetAnchorMax(layout.anchor);
        rect->SetOffsetMin(layout.positionShift);
        rect->SetOffsetMax(layout.positionShift);
        rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, layout.size.x);
        rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, layout.size.y);
    } else {
        engine::Log::Error("BannerView '" + Name() + "': no view rectangle to lay the banner out in.");
    }
    if (auto* label = viewText.Get())
        label->SetText(engine::Format(bannerDescription, placementName));
    else
        engine::Log::Error("BannerView '" + Name() + "': no label for the placement name.");
    // Activated last, so the view appears with its new layout and text already in place.
    GetSceneObject().SetActive(true);
}

void BannerView::Hide() {
    GetSceneObject().SetActive(false);
}

}  // namespace Modules::Advertising
