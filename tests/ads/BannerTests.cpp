// The banner placeholder: its density multiplier, its layout by size, position, margins and device
// orientation, and what Show and Hide do to the view.
#include <gtest/gtest.h>

#include "ads/Banner/BannerView.h"
#include "engine/core/base/Log.h"
#include "engine/platform/device/DesktopDevice.h"
#include "tests/support/World.h"

using namespace Modules::Advertising;
using engine::Vector2;
using engine::platform::ScreenOrientation;
using Size = CustomBannerSettings::BannerSizeType;
using Position = CustomBannerSettings::BannerPosition;
using Dpi = CustomBannerSettings::DeviceDPI;

// The expected values fit dpi / 160 with ties going to the even neighbour: 400 gives 2.5 and drops
// to 2, 240 gives 1.5 and rises to 2, 560 gives 3.5 and rises to 4, and 80 gives 0.5 and drops to
// 0. Ordinary half-up rounding would fail on 400 and 80. The others are not ties, for example 463
// gives about 2.89 and becomes 3.
TEST(BannerLayout, TheDensityMultiplierRoundsHalvesToEven) {
    const std::pair<int, int> cases[] = {{400, 2}, {463, 3}, {568, 4}, {240, 2}, {560, 4}, {80, 0}, {160, 1}};
    for (auto [dpi, multiplier] : cases) EXPECT_EQ(BannerView::DensityMultiplier(dpi), multiplier) << dpi;
}

TEST(BannerLayout, TheEffectiveDensityFallsBackToTheCustomValueAndThenToTheDefault) {
    EXPECT_EQ(CustomBannerSettings().CurrentDeviceDPI(), 463);
    // A named device takes precedence over the custom number: Iphone5 yields 326 and the 240
    // passed last is ignored.
    EXPECT_EQ(CustomBannerSettings(Size::BannerType_320x50, Position::Bottom, {}, true, 63, true, 44, Dpi::Iphone5, 240)
                  .CurrentDeviceDPI(),
              326);
    // A custom density of zero counts as not set, so the result is the same 463 that default
    // settings give.
    EXPECT_EQ(CustomBannerSettings(Size::BannerType_320x50, Position::Bottom, {}, true, 63, true, 44, Dpi::Custom, 0)
                  .CurrentDeviceDPI(),
              463);
    // With None the custom number is still used, as long as it is not zero.
    EXPECT_EQ(CustomBannerSettings(Size::BannerType_320x50, Position::Bottom, {}, true, 63, true, 44, Dpi::None, 240)
                  .CurrentDeviceDPI(),
              240);
}

// Checks the pure layout calculation, which takes the orientation as an argument and so needs no
// device or scene. The anchor picks the edge or corner, and the shift moves the banner's centre
// inward from it by half the banner's size plus whichever margins apply.
TEST(BannerLayout, SizeAnchorAndShiftFollowPositionMarginsAndOrientation) {
    struct Case {
        const char* name;
        Size size;
        Vector2 customSize;
        Position position;
        ScreenOrientation orientation;
        bool useNotch, useHome;
        Vector2 expectedSize, anchor, shift;
    };
    // A 320x50 banner times 3, the multiplier for the default density of 463.
    const Vector2 banner{960, 150};
    // The shifts derive from half of 960x150, which is 480 and 75, with margins of 63 for the
    // notch and 44 for home. Bottom in portrait gives 75 + 44 = 119, and top in portrait gives
    // -(75 + 63) = -138. In landscape the notch moves to a side: top right in landscape left gives
    // -(480 + 63) = -543, while a centred top banner keeps -75. Upside down, the notch joins the
    // home margin at the bottom: 75 + 44 + 63 = 182. An unknown size collapses to zero, and an
    // unknown position keeps the size but gets zero anchor and shift.
    const Case cases[] = {
        {"bottom, portrait",
         Size::BannerType_320x50,
         {},
         Position::Bottom,
         ScreenOrientation::Portrait,
         true,
         true,
         banner,
         {0.5f, 0},
         {0, 119}},
        {"top, portrait notch",
         Size::BannerType_320x50,
         {},
         Position::Top,
         ScreenOrientation::Portrait,
         true,
         true,
         banner,
         {0.5f, 1},
         {0, -138}},
        {"top right, landscape left",
         Size::BannerType_320x50,
         {},
         Position::TopRight,
         ScreenOrientation::LandscapeLeft,
         true,
         true,
         banner,
         {1, 1},
         {-543, -75}},
        {"top left, landscape right",
         Size::BannerType_320x50,
         {},
         Position::TopLeft,
         ScreenOrientation::LandscapeRight,
         true,
         true,
         banner,
         {0, 1},
         {543, -75}},
        {"bottom left, upside down",
         Size::BannerType_320x50,
         {},
         Position::BottomLeft,
         ScreenOrientation::PortraitUpsideDown,
         true,
         true,
         banner,
         {0, 0},
         {480, 182}},
        {"bottom right, portrait: no notch",
         Size::BannerType_320x50,
         {},
         Position::BottomRight,
         ScreenOrientation::Portrait,
         true,
         true,
         banner,
         {1, 0},
         {-480, 119}},
        {"top, landscape left: no notch",
         Size::BannerType_320x50,
         {},
         Position::Top,
         ScreenOrientation::LandscapeLeft,
         true,
         true,
         banner,
         {0.5f, 1},
         {0, -75}},
        {"top, notch off",
         Size::BannerType_320x50,
         {},
         Position::Top,
         ScreenOrientation::Portrait,
         false,
         true,
         banner,
         {0.5f, 1},
         {0, -75}},
        {"bottom, home off",
         Size::BannerType_320x50,
         {},
         Position::Bottom,
         ScreenOrientation::Portrait,
         true,
         false,
         banner,
         {0.5f, 0},
         {0, 75}},
        {"300x250",
         Size::BannerType_300x250,
         {},
         Position::Bottom,
         ScreenOrientation::Unknown,
         true,
         true,
         {900, 750},
         {0.5f, 0},
         {0, 419}},
        {"728x90",
         Size::BannerType_728x90,
         {},
         Position::Top,
         ScreenOrientation::Unknown,
         true,
         true,
         {2184, 270},
         {0.5f, 1},
         {0, -135}},
        {"160x600",
         Size::BannerType_160x600,
         {},
         Position::Top,
         ScreenOrientation::Unknown,
         true,
         true,
         {480, 1800},
         {0.5f, 1},
         {0, -900}},
        {"custom",
         Size::BannerType_Custom,
         {100, 20},
         Position::Top,
         ScreenOrientation::Unknown,
         true,
         true,
         {300, 60},
         {0.5f, 1},
         {0, -30}},
        {"unknown size",
         static_cast<Size>(9),
         {100, 20},
         Position::Top,
         ScreenOrientation::Unknown,
         true,
         true,
         {0, 0},
         {0.5f, 1},
         {0, 0}},
        {"unknown position",
         Size::BannerType_320x50,
         {},
         static_cast<Position>(9),
         ScreenOrientation::Portrait,
         true,
         true,
         banner,
         {0, 0},
         {0, 0}},
    };
    for (const Case& c : cases) {
        // No density is passed, so each row is scaled by 3; the custom 100x20, for instance,
        // becomes 300x60.
        const CustomBannerSettings settings(c.size, c.position, c.customSize, c.useNotch, 63, c.useHome, 44);
        const auto layout = BannerView::GetBannerSettings(settings, c.orientation);
        EXPECT_EQ(layout.size, c.expectedSize) << c.name;
        EXPECT_EQ(layout.anchor, c.anchor) << c.name;
        EXPECT_EQ(layout.positionShift, c.shift) << c.name;
    }
}

namespace {

// Builds a banner under a canvas with a replaceable device. The raw pointers are borrowed from
// scene objects, so they are valid only while those objects live.
struct BannerFixture {
    engine::testing::World world;
    std::shared_ptr<engine::platform::DesktopDevice> device = std::make_shared<engine::platform::DesktopDevice>();
    engine::scene::SceneObject* canvas = nullptr;
    BannerView* view = nullptr;
    engine::ui::RectTransform* rect = nullptr;
    engine::ui::Label* label = nullptr;

    BannerFixture() {
        // The current device is global state, so the destructor clears it again to keep this one
        // from leaking into later tests.
        engine::platform::Device::Set(device);
        canvas = &engine::scene::SceneObject::Create("Canvas");
        canvas->UseTransform<engine::ui::RectTransform>().SetSizeDelta({1080, 1920});
        auto& object = canvas->CreateChild("Banner");
        rect = &object.UseTransform<engine::ui::RectTransform>();
        label = &object.CreateChild("Text").AddComponent<engine::ui::Label>();
        // The view's references to its rectangle and label are deliberately left unset here; a
        // test that needs them assigns them itself.
        view = &object.AddComponent<BannerView>();
        // Starting inactive makes the later ActiveSelf checks meaningful: only Show can have
        // activated the object.
        object.SetActive(false);
    }
    ~BannerFixture() { engine::platform::Device::Set(nullptr); }
};

}  // namespace

// Runs the same layout through a live view, with the orientation coming from the current device
// instead of an argument.
TEST(BannerView, ShowLaysTheRectangleOutForTheDeviceLabelsItAndHideDeactivatesIt) {
    BannerFixture f;
    f.view->viewRect = engine::Ref<engine::ui::RectTransform>(f.rect);
    f.view->viewText = engine::Ref<engine::ui::Label>(f.label);
    f.device->SetOrientation(ScreenOrientation::Portrait);
    f.view->Show(CustomBannerSettings(Size::BannerType_320x50, Position::Top), "Default");
    EXPECT_TRUE(f.view->GetSceneObject().ActiveSelf());
    EXPECT_EQ(f.label->Text(), "BANNER: Default");
    // Both anchors take the same point, so the size delta is the banner's full size and does not
    // stretch with the canvas.
    EXPECT_EQ(f.rect->AnchorMin(), Vector2(0.5f, 1));
    EXPECT_EQ(f.rect->AnchorMax(), Vector2(0.5f, 1));
    EXPECT_EQ(f.rect->SizeDelta(), Vector2(960, 150));
    // These settings name no margins, yet the result is -(75 + 63), so the notch margin is on by
    // default.
    EXPECT_EQ(f.rect->AnchoredPosition(), Vector2(0, -138));
    f.view->Hide();
    EXPECT_FALSE(f.view->GetSceneObject().ActiveSelf());

    // Turned to landscape, the same top banner no longer dodges the notch.
    f.device->SetOrientation(ScreenOrientation::LandscapeLeft);
    // Show must read the orientation again on each call; a layout kept from the first Show would
    // still give -138. It also has to reactivate the object that Hide switched off.
    f.view->Show(CustomBannerSettings(Size::BannerType_320x50, Position::Top), "Menu");
    EXPECT_EQ(f.rect->AnchoredPosition(), Vector2(0, -75));
    EXPECT_EQ(f.label->Text(), "BANNER: Menu");
}

// Missing references are reported but are not fatal: the object is still activated, and the two
// errors match the two unset parts, rectangle and label.
TEST(BannerView, AViewWithoutItsPartsLogsAndStillShows) {
    BannerFixture f;
    engine::CaptureLog log;
    f.view->Show(CustomBannerSettings(), "Default");
    EXPECT_TRUE(f.view->GetSceneObject().ActiveSelf());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
}
