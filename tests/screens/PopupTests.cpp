// The game's settings popup (actions on the event bus), the settings button and the no-internet
// popup's single retry.
#include <gtest/gtest.h>

#include "PopupRootFixture.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "screens/Gui/Popups/NoInternetPopup.h"
#include "screens/Gui/Popups/SettingsButton.h"
#include "screens/Gui/Popups/SettingsPopup.h"
#include "services/Events/IGameEventService.h"
#include "services/Hub/ServicesHub.h"
#include "tests/support/FakeStatistics.h"

using namespace screenstest;
using Modules::UiKit::SettingsPopup;

namespace {

using testsupport::FakeStatistics;

// A popup root with the settings popup, a fake statistics service and a recorder of the actions
// sent. The statistics service is registered before any popup is shown, so the popup finds the
// fake.
struct SettingsRoot : PopupRoot {
    std::shared_ptr<FakeStatistics> statistics = std::make_shared<FakeStatistics>();
    // Actions in the order they arrive; tests compare the whole list, so an extra or repeated
    // action fails too.
    std::vector<std::string> sent;
    // Owner of the event subscription below. That listener captures this fixture, so its
    // subscription must not outlive it.
    engine::LifetimeAnchor anchor;

    SettingsRoot() {
        Modules::General::Services::CreateService<Modules::General::IStatisticsManager, FakeStatistics>(statistics)
            .AsSingleton();
        AddPopup<SettingsPopup>("Settings", [](SceneObject& blueprint, SettingsPopup& popup) {
            // The helpers hold the blueprint by reference and are used only inside this builder,
            // which AddPopup runs at once.
            auto button = [&](const char* name) {
                return engine::Ref<engine::ui::Button>(&blueprint.CreateChild(name).AddComponent<engine::ui::Button>());
            };
            auto object = [&](const char* name) { return engine::Ref<SceneObject>(&blueprint.CreateChild(name)); };
            popup.closeButton = button("Close");
            popup.vibrationButton = button("Vibration");
            popup.musicButton = button("Music");
            popup.soundButton = button("Sound");
            popup.enabledVibrationObject = object("VibrationOn");
            popup.disabledVibrationObject = object("VibrationOff");
            popup.enabledMusicObject = object("MusicOn");
            popup.disabledMusicObject = object("MusicOff");
            popup.enabledSoundObject = object("SoundOn");
            popup.disabledSoundObject = object("SoundOff");
        });
        auto events = Vexo::Services::ServicesHub::Instance().Find<Sprocklet::Services::Events::IGameEventService>();
        events->SettingsEvents().OnSend.Add(anchor.GetOwner(), [this](const std::string& a) { sent.push_back(a); });
    }
    // Finds the popup by its type rather than its id, and returns null when no settings popup is
    // active.
    SettingsPopup* Shown() const {
        for (const auto& p : popups->ActiveItems())
            if (auto* s = dynamic_cast<SettingsPopup*>(p.Get())) return s;
        return nullptr;
    }
};

}  // namespace

// The action names the state after the click: music starts on, so its first click sends
// "music_off" and its second "music_on". Sound and vibration are clicked once each and send only
// their "off" action.
TEST(SettingsPopup, EachToggleSendsItsActionByTheSwitchAfterTheToggle) {
    SettingsRoot f;
    auto* popup = f.popups->Show<SettingsPopup>("Settings", "settings_click");
    ASSERT_NE(popup, nullptr);
    // Makes sure the popup works on the fake; otherwise the check of the `music` flag below would
    // look at an object the popup never touches.
    ASSERT_EQ(popup->StatisticsService(), f.statistics);
    popup->musicButton->onClick.Invoke();
    EXPECT_FALSE(f.statistics->music);
    popup->musicButton->onClick.Invoke();
    popup->soundButton->onClick.Invoke();
    popup->vibrationButton->onClick.Invoke();
    EXPECT_EQ(f.sent, (std::vector<std::string>{"music_off", "music_on", "sound_off", "vibration_off"}));
}

TEST(SettingsButton, AClickOpensTheSettingsPopupWithItsReasonAndDisablingStopsListening) {
    SettingsRoot f;
    SceneObject& object = UiObject("SettingsButton");
    // The object is inactive until the button reference is set, so the component is enabled for
    // the first time with something to listen to.
    object.SetActive(false);
    auto& button = object.AddComponent<engine::ui::Button>();
    object.AddComponent<Sprocklet::Gui::SettingsButton>().settingsButton = engine::Ref<engine::ui::Button>(&button);
    object.SetActive(true);
    button.onClick.Invoke();
    ASSERT_NE(f.Shown(), nullptr);
    EXPECT_EQ(f.Shown()->ShowReason(), "settings_click");
    f.popups->Hide("Settings", "close");
    // Going through disable and enable must remove the old listener before adding the new one;
    // without the removal the count would be 2 and one click would ask for the popup twice.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(button.onClick.ListenerCount(), 1u) << "one listener after a disable and enable";
    // The popup was hidden above, so finding none after this click shows that the click opened
    // nothing, not that an older popup was closed.
    object.SetActive(false);
    button.onClick.Invoke();
    EXPECT_EQ(f.Shown(), nullptr);
}

// The transition added to the template holds the popup in its hiding phase until the test ends
// that phase by hand, which leaves time for a second press.
TEST(NoInternetPopup, RetryPressedTwiceWhileHidingHidesAndCallsBackOnceAndListensAgainWhenShownAgain) {
    PopupRoot f;
    f.AddPopup<Gui::Popups::NoInternet::NoInternetPopup>("NoInternet", [](SceneObject& blueprint, auto& popup) {
        blueprint.AddComponent<Modules::UiKit::UiItemTransition>();  // phases end only when told
        popup.retryButton =
            engine::Ref<engine::ui::Button>(&blueprint.CreateChild("Retry").AddComponent<engine::ui::Button>());
    });
    int retries = 0;
    auto* popup = f.popups->Show<Gui::Popups::NoInternet::NoInternetPopup>("NoInternet", "no_internet");
    ASSERT_NE(popup, nullptr);
    popup->Initialize([&] { ++retries; });
    engine::ui::Button& retry = *popup->retryButton.Get();
    retry.onClick.Invoke();
    // The second press only tests something while the popup is still in the scene, hence the
    // assert before it.
    ASSERT_TRUE(popup->GetSceneObject().ActiveInHierarchy()) << "still hiding";
    retry.onClick.Invoke();
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(f.IsOpen("NoInternet"));
    // Ends the hiding phase by hand, so the popup can go back to the pool before it is shown
    // again.
    popup->GetComponent<Modules::UiKit::UiItemTransition>()->OnHidden();

    // Initialize is not called for this show. The count reaching 2 therefore shows both that the
    // button listens again and that the callback from the first show is still in place.
    auto* again = f.popups->Show<Gui::Popups::NoInternet::NoInternetPopup>("NoInternet", "no_internet");
    ASSERT_EQ(again, popup) << "pooled";
    again->retryButton->onClick.Invoke();
    EXPECT_EQ(retries, 2);
}
