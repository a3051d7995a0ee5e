/*
 * Drives a settings popup through button clicks and checks the visible faces, the services and the
 * dispatched events. SettingsFixture builds a popup template by hand, registers it under its popup
 * type and records the music and sound changes; Open then shows a copy of it, and the tests click
 * the buttons of that copy. Services are optional: tests without a UiServices object cover the
 * popup running without them.
 */
#include <gtest/gtest.h>

#include "UiRootFixture.h"
#include "UiServiceFakes.h"
#include "engine/platform/device/DesktopDevice.h"
#include "ui/UiKit/Popups/SettingsPopupBase.h"

using namespace uitest;
using namespace Modules::UiKit;
using Modules::Trellon::Ioc::EventDispatcher;

namespace {

class ProbeSettings : public engine::content::SerializedComponent<ProbeSettings, SettingsPopupBase> {
public:
    // Writes a journal line and does not call the base, so the order of this call and the next
    // popup's start can be compared.
    void PushToBackground() override { Journal().push_back("settings:PushToBackground"); }
};

// The settings popup's template: the three toggles with their faces, a privacy pair, a close button.
struct SettingsFixture : UiRootFixture {
    std::shared_ptr<engine::platform::DesktopDevice> device = std::make_shared<engine::platform::DesktopDevice>();
    std::vector<std::string> changes;
    std::vector<Modules::Trellon::Ioc::SubscriptionToken> tokens;

    SettingsFixture() {
        device->SetInternetReachability(engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::platform::Device::Set(device);
        // The references set below point into this template; showing the popup has to turn them
        // into references to the copy's own children.
        std::shared_ptr<SceneObject> blueprint = SceneObject::CreateDetached(UiPopupType::Settings);
        blueprint->SetActive(false);
        auto& canvas = blueprint->AddComponent<engine::ui::Canvas>();
        blueprint->AddComponent<engine::ui::CanvasGroup>();
        auto& popup = blueprint->AddComponent<ProbeSettings>();
        popup.itemType = UiPopupType::PopupDefinition(UiPopupType::Settings);
        popup.canvas = engine::Ref<engine::ui::Canvas>(&canvas);
        auto button = [&](const char* name) {
            return engine::Ref<engine::ui::Button>(&blueprint->CreateChild(name).AddComponent<engine::ui::Button>());
        };
        auto object = [&](const char* name) { return engine::Ref<SceneObject>(&blueprint->CreateChild(name)); };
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
        popup.optionalButtonsRoot = object("Optional");
        // Root and button are set together, since a pair with one of them missing throws when
        // used.
        popup.privacyButton.root = object("PrivacyRoot");
        popup.privacyButton.button = button("Privacy");
        templates.push_back(blueprint);
        popups->ItemsBlueprints().Set(UiPopupType::Settings, blueprint);
        // An offline tap on the privacy button opens this popup, so it needs a template as well.
        AddPopup(UiPopupType::NoInternet);
        // The handlers capture this and the dispatcher is static, so each token is kept for the
        // destructor to unsubscribe.
        tokens.push_back(EventDispatcher::Subscribe<MusicValueChanged>([this](const MusicValueChanged& e) {
            changes.push_back(std::string("music ") + (e.isOn ? "on" : "off"));
        }));
        tokens.push_back(EventDispatcher::Subscribe<SoundValueChanged>([this](const SoundValueChanged& e) {
            changes.push_back(std::string("sound ") + (e.isOn ? "on" : "off"));
        }));
    }
    ~SettingsFixture() {
        for (const auto& token : tokens) EventDispatcher::Unsubscribe(token);
        engine::platform::Device::Set(nullptr);
    }
    ProbeSettings* Open(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings = nullptr) {
        return popups->Show<ProbeSettings>(UiPopupType::Settings, "settings_click", std::move(settings));
    }
};

// The faces must be opposite: for true, on is active and off is not. Both shown or both hidden
// fails for either value.
bool Shows(const engine::Ref<SceneObject>& on, const engine::Ref<SceneObject>& off, bool value) {
    return on->ActiveSelf() == value && off->ActiveSelf() == !value;
}

}  // namespace

TEST(SettingsPopupBase, TwoMusicTapsRestoreTheSwitchTheSoundServiceAndTheFaces) {
    SettingsFixture f;
    UiServices services;
    // Set before opening, because the faces already have to match the switches when Open returns.
    // Sound starts off, so its one tap below reports "sound on".
    services.statistics->sound = false;
    auto* popup = f.Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shows(popup->enabledMusicObject, popup->disabledMusicObject, true));
    EXPECT_TRUE(Shows(popup->enabledSoundObject, popup->disabledSoundObject, false)) << "faces follow the switches";
    EXPECT_EQ(popup->UiCamera(), f.root->UiCamera()) << "the popup's own wake still takes the UI camera";

    popup->musicButton->onClick.Invoke();
    EXPECT_FALSE(services.statistics->music);
    EXPECT_FALSE(services.sounds->musicEnabled);
    EXPECT_TRUE(Shows(popup->enabledMusicObject, popup->disabledMusicObject, false));
    popup->musicButton->onClick.Invoke();
    EXPECT_TRUE(services.statistics->music);
    EXPECT_TRUE(services.sounds->musicEnabled);
    EXPECT_TRUE(Shows(popup->enabledMusicObject, popup->disabledMusicObject, true));
    popup->soundButton->onClick.Invoke();
    EXPECT_TRUE(services.sounds->soundEnabled);
    EXPECT_EQ(f.changes, (std::vector<std::string>{"music off", "music on", "sound on"}));

    popup->closeButton->onClick.Invoke();
    EXPECT_FALSE(f.popups->IsAnyItemsShown());
}

TEST(SettingsPopupBase, WithoutAStatisticsServiceTheSwitchesReadOnAndStillDispatch) {
    SettingsFixture f;
    auto* popup = f.Open();
    EXPECT_TRUE(popup->IsMusicEnabled());
    // With nowhere to store the switch, it reads on before each tap, so each tap announces the
    // opposite, off. That is why the second line is not "music on".
    popup->musicButton->onClick.Invoke();
    popup->musicButton->onClick.Invoke();
    EXPECT_EQ(f.changes, (std::vector<std::string>{"music off", "music off"}));
}

TEST(SettingsPopupBase, ThePrivacyButton) {
    {
        // The block ends this fixture before the next one starts, since both set the static device
        // and subscribe to the static dispatcher.
        SettingsFixture f;
        auto* popup = f.Open(std::make_shared<PopupSettingsSettings>());
        EXPECT_FALSE(popup->privacyButton.Root()->ActiveSelf()) << "no privacy service: not offered";
        EXPECT_TRUE(popup->optionalButtonsRoot->ActiveSelf());
    }
    SettingsFixture f;
    EventLog events;
    auto* popup = f.Open();
    EXPECT_TRUE(popup->privacyButton.Root()->ActiveSelf()) << "opened without settings: offered";
    EXPECT_TRUE(popup->privacyButton.Root()->GetTransform().IsChildOf(popup->GetTransform()))
        << "the pair points into the popup's own copy";
    // Drops what opening the popup wrote, leaving the two lines of the offline tap.
    Journal().clear();
    popup->privacyButton.Button()->onClick.Invoke();
    EXPECT_EQ(events.lines.size(), 1u) << "with internet and no privacy service a tap does nothing";
    f.device->SetInternetReachability(engine::platform::NetworkReachability::NotReachable);
    // The popup goes to the background before NoInternet is initialised; the order of the two
    // journal lines is part of the check.
    popup->privacyButton.Button()->onClick.Invoke();
    EXPECT_EQ(events.lines.back(), "show popup NoInternet no_internet_on_privacy_click_settings");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"settings:PushToBackground", "NoInternet:Initialize"}));
}

TEST(SettingsPopupBase, AHalfSetButtonPairIsAnError) {
    engine::testing::World world;
    SettingsPopupBase::ButtonWithRoot pair;
    // With both parts unset the call does not throw; setting root alone below leaves the pair half
    // set, and both methods then throw.
    EXPECT_NO_THROW(pair.SetActiveIfSet(true));
    pair.root = engine::Ref<SceneObject>(&SceneObject::Create("Root"));
    try {
        pair.SetActiveIfSet(false);
        ADD_FAILURE() << "no error";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Set or unset both button and root");
    }
    EXPECT_THROW(pair.AddListenerIfSet(engine::Owner::Global(), engine::Delegate<void()>([] {})),
                 engine::InvalidOperationException);
}
