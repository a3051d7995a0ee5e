// The interstitials around the older settings popup: asked once per open or close of a settings
// popup, by presenters that are enabled, and never for other popups.
#include <gtest/gtest.h>

#include "AdTestDoubles.h"
#include "ads/Presenters/InterstitialSettingsPresenters.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "foundation/General/Services.h"
#include "tests/support/World.h"

using namespace AdsTest;
using Modules::Advertising::InterstitialOnCloseSettingsPresenter;
using Modules::Advertising::InterstitialOnOpenSettingsPresenter;
using Vexo::Gui::PopupEvents;
using Vexo::Gui::PopupType;
using Requests = std::vector<std::string>;

namespace {

// Members are initialized in the order they are declared, and the scene object and its components
// are created right there, so the world must stay first. The raw pointers belong to the scene and
// are invalid once the object is destroyed.
struct PresenterWorld {
    engine::testing::World world;
    std::shared_ptr<TableAdManager> ads = std::make_shared<TableAdManager>();
    engine::scene::SceneObject* object = &engine::scene::SceneObject::Create("Presenters");
    InterstitialOnOpenSettingsPresenter* open = &object->AddComponent<InterstitialOnOpenSettingsPresenter>();
    InterstitialOnCloseSettingsPresenter* close = &object->AddComponent<InterstitialOnCloseSettingsPresenter>();

    // The manager is registered after both presenters were added, so they have to look it up later
    // than that. With `false` it is not registered at all, and `ads` receives nothing.
    explicit PresenterWorld(bool withManager = true) {
        if (withManager)
            Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAdvertisingManager,
                                                               TableAdManager>(ads);
    }
    // Opens and closes one popup of `type`.
    void Cycle(PopupType type) {
        // Shows first and then closes, so the expected requests list the open placement before the
        // close one.
        PopupEvents::OnShowPopup().Raise(type);
        PopupEvents::OnClosePopup().Raise(type);
    }
};

}  // namespace

// Each event is checked on its own, so a presenter that answered the wrong event would be caught
// at the first comparison.
TEST(InterstitialSettingsPresenters, ASettingsPopupAsksOnceOnOpenAndOnceOnClose) {
    PresenterWorld w;
    PopupEvents::OnShowPopup().Raise(PopupType::Settings);
    EXPECT_EQ(w.ads->RequestLines(), Requests{"2:SettingsOpen"});
    PopupEvents::OnClosePopup().Raise(PopupType::Settings);
    EXPECT_EQ(w.ads->RequestLines(), (Requests{"2:SettingsOpen", "2:SettingsClose"}));
}

TEST(InterstitialSettingsPresenters, OtherPopupsAndDisabledOrDestroyedPresentersAskForNothing) {
    PresenterWorld w;
    w.Cycle(PopupType::DailyReward);
    w.Cycle(PopupType::None);
    EXPECT_TRUE(w.ads->requests.empty());

    // Only the opening presenter is switched off. The closing one is independent of it and must
    // still ask.
    w.open->SetEnabled(false);
    w.Cycle(PopupType::Settings);
    EXPECT_EQ(w.ads->RequestLines(), Requests{"2:SettingsClose"});

    // Enabled again, it listens once, not twice.
    w.open->SetEnabled(true);
    // Clears the requests of the previous cycle, so that a doubled subscription would show as a
    // repeated line.
    w.ads->requests.clear();
    w.Cycle(PopupType::Settings);
    EXPECT_EQ(w.ads->RequestLines(), (Requests{"2:SettingsOpen", "2:SettingsClose"}));

    // The popup events are static and outlive the object, so destroying the presenters must end
    // their subscriptions before the next event is raised. `open` and `close` must not be used
    // after this line.
    engine::scene::DestroyImmediate(w.object);
    w.ads->requests.clear();
    w.Cycle(PopupType::Settings);
    EXPECT_TRUE(w.ads->requests.empty());
}

// One cycle gives two warnings, one from each presenter, and no exception reaches the code that
// raised the popup event. The warning carries the placement name, so the log tells which request
// was lost.
TEST(InterstitialSettingsPresenters, WithoutAnAdManagerTheyWarnAndGoOn) {
    PresenterWorld w(false);
    engine::CaptureLog log;
    EXPECT_NO_THROW(w.Cycle(PopupType::Settings));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log->Contains("SettingsClose"));
}
