/*
 * Drives the audio components that turn game events, clicks and object lifetime into sounds or
 * haptics, and checks the result through the fixture's sound manager. A test registers clips under
 * the keys it expects, puts a component on a new scene object, raises an event or steps the world,
 * and then reads which sounds are live. The services hub is one shared instance, so the test class
 * places the real sounds service and a recording haptics fake in its container before a test body
 * runs. Clips added through AddNamedKey loop, so a sound started early is still in the list when a
 * later line counts it.
 */
#include <fstream>
#include <iterator>

#include "AudioFixture.h"
#include "audio/Services/SoundsServiceImpl.h"
#include "audio/Sounds/AudioKeys.h"
#include "audio/Sounds/ButtonSound.h"
#include "audio/Sounds/KeySoundController.h"
#include "audio/Sounds/PopupSound.h"
#include "audio/Sounds/ShopSoundsController.h"
#include "audio/Sounds/SpecialSoundPlayerForItem.h"
#include "engine/ui/events/PointerEventData.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "services/Hub/ServicesHub.h"

namespace audiotest {
namespace {

using Sprocklet::Sounds::SoundButtonClickType;
using Vexo::Services::HapticType;
namespace Keys = Sprocklet::Sounds::AudioKeys;

// Both play overloads append to one list, so a test sees the types and their order but not the
// float argument. Reporting vibration as enabled and ignoring delays means that no request is held
// back here; what shows up is exactly what the component asked for.
struct FakeVibration : Vexo::Services::IVibrationService {
    bool IsVibrationDisabled() const override { return false; }
    void SetIsVibrationDisabled(bool) override {}
    void PlayVibration(HapticType type) override { played.push_back(type); }
    void PlayVibration(HapticType type, float) override { played.push_back(type); }
    void SetVibrationDelay(HapticType, float) override {}
    void ResetVibrationDelay(HapticType) override {}
    std::vector<HapticType> played;
};

ENGINE_REGISTER_TYPE_INLINE(FakeVibration) {
    r.Name("AudioTest.FakeVibration").Interface<Vexo::Services::IVibrationService>();
}

// The real sounds service over the fixture's manager, and a recording haptics service.
class GlueTest : public AudioFixture {
protected:
    // Member initialisers run before this body, so the pointer given to the container is the same
    // fake the tests later read through `vibration`.
    GlueTest() {
        Modules::Trellon::Ioc::AddSingletonService<Vexo::Services::SoundsServiceImpl, Vexo::Services::ISoundsService>(
            Hub().Container(), std::make_shared<Vexo::Services::SoundsServiceImpl>(nullptr, nullptr));
        Modules::Trellon::Ioc::AddSingletonService<FakeVibration, Vexo::Services::IVibrationService>(Hub().Container(),
                                                                                                     vibration);
        // A request for an unregistered key is quiet with this set, so a test can register only
        // the keys it looks at.
        Manager().silenceNoSoundExceptions = true;
    }
    static Vexo::Services::ServicesHub& Hub() { return Vexo::Services::ServicesHub::Instance(); }
    // The keys of the live sounds, oldest first.
    std::vector<std::string> LiveClips() {
        std::vector<std::string> names;
        // Entries whose sound is gone or whose source has no clip are skipped, so this list can be
        // shorter than ActiveSounds.
        for (const auto& ref : Manager().ActiveSounds())
            if (ref && ref->Source()->Clip()) names.push_back(ref->Source()->Clip()->Name());
        return names;
    }
    // Each key gets a clip of its own name, so the live clips tell which keys played.
    void AddNamedKey(const std::string& key) {
        std::ifstream file(std::string(GAME_SOURCE_DIR) + "/content/Sounds/tone_a4.wav", std::ios::binary);
        // The extra parentheses around the first iterator keep this from parsing as a function
        // declaration. A file that fails to open gives an empty vector here, not an error.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto config = std::make_shared<SoundConfig>();
        config->clip = engine::audio::AudioClip::FromBytes(key, bytes);
        // Looping keeps the sound from running out by itself while a test steps the world.
        config->loop = true;
        Manager().AddSound(key, config, true, 0);
    }
    // Tests raise events straight after this call without a step, so a component that listens to
    // events must have subscribed by the time AddComponent returns.
    template <class T>
    T& Live(const char* name = "Glue") {
        return engine::scene::SceneObject::Create(name).AddComponent<T>();
    }
    std::shared_ptr<FakeVibration> vibration = std::make_shared<FakeVibration>();
};

TEST_F(GlueTest, KeyFlyingIsCyrillicAndALatinKeyDoesNotAnswerIt) {
    const std::string key = Keys::Ui::KeyFlying;
    // The Latin spelling registered below has 30 bytes. Here one letter takes two bytes in UTF-8,
    // which makes 31.
    EXPECT_EQ(key.size(), 31u);
    // These two bytes are the UTF-8 form of U+0441, the Cyrillic letter that looks like a Latin c.
    // Retyping the key by hand would silently break the lookup.
    EXPECT_EQ(key.substr(0, 2), "\xD1\x81");
    Manager().AddSound("coins_&_key_flying_add_collect", engine::audio::AudioClip::Load("Sounds/click"), false, 0);
    EXPECT_FALSE(Manager().ContainsSound(Keys::Ui::KeyFlying));
    auto& controller = Live<Sprocklet::Sounds::KeySoundController>();
    Hub().GameEventService()->KeyEvents().FlyKey();
    // The event did arrive, but its key has no sound yet and the missing-key exception is
    // silenced, so nothing starts.
    EXPECT_TRUE(Manager().ActiveSounds().empty());
    Manager().AddSound(Keys::Ui::KeyFlying, engine::audio::AudioClip::Load("Sounds/click"), false, 0);
    Hub().GameEventService()->KeyEvents().FlyKey();
    EXPECT_EQ(Manager().ActiveSounds().size(), 1u);
    // Disabling the object must end the subscription. The count stays at 1 because the third event
    // adds nothing to the sound from the second.
    controller.GetSceneObject().SetActive(false);
    Hub().GameEventService()->KeyEvents().FlyKey();
    EXPECT_EQ(Manager().ActiveSounds().size(), 1u) << "unsubscribed while disabled";
}

TEST_F(GlueTest, KeyEventsPlayTheirKeys) {
    for (const char* key : {Keys::Ui::KeyCollect, Keys::Ui::KeyTargetBreakFinal}) AddNamedKey(key);
    Live<Sprocklet::Sounds::KeySoundController>();
    Hub().GameEventService()->KeyEvents().CollectKey();
    Hub().GameEventService()->KeyEvents().DestroyKeyBox();
    // The list runs from oldest to newest, so this checks the order of the two events as well as
    // their keys.
    EXPECT_EQ(LiveClips(), (std::vector<std::string>{"key_get", "key_target_break_final"}));
}

TEST_F(GlueTest, ButtonSoundPlaysTheClickAndALightHaptic) {
    AddNamedKey(Keys::Ui::ButtonClick);
    struct Case {
        SoundButtonClickType click;
        HapticType haptic;
        bool sound;
        std::vector<HapticType> haptics;
    };
    // The configured haptic works as a switch: Selection, MediumImpact and HeavyImpact come out as
    // LightImpact, and None plays nothing. Click and Back share one key, since only ButtonClick is
    // registered and another key would throw. The last row shows that the haptic does not depend
    // on the sound.
    const std::vector<Case> cases = {
        {SoundButtonClickType::Click, HapticType::LightImpact, true, {HapticType::LightImpact}},
        {SoundButtonClickType::Back, HapticType::Selection, true, {HapticType::LightImpact}},
        {SoundButtonClickType::Click, HapticType::HeavyImpact, true, {HapticType::LightImpact}},
        {SoundButtonClickType::Click, HapticType::None, true, {}},
        {SoundButtonClickType::None, HapticType::MediumImpact, false, {HapticType::LightImpact}},
    };
    Manager().silenceNoSoundExceptions = false;  // the empty key would throw
    for (const Case& c : cases) {
        // One fake serves all the rows, so the previous row's haptics have to go first.
        vibration->played.clear();
        auto& button = Live<Sprocklet::Sounds::ButtonSound>();
        button.clickType = c.click;
        button.haptic = c.haptic;
        engine::ui::PointerEventData data;
        // Sounds from earlier rows are still looping, so the count is compared with its value
        // before the click: it grows from 0 to 4 over the first four rows and stays at 4 in the
        // last.
        const size_t before = Manager().ActiveSounds().size();
        button.OnPointerClick(data);
        EXPECT_EQ(Manager().ActiveSounds().size(), before + (c.sound ? 1u : 0u)) << static_cast<int>(c.click);
        EXPECT_EQ(vibration->played, c.haptics) << static_cast<int>(c.haptic);
    }
}

TEST_F(GlueTest, APopupSoundDestroyedBeforeItsFirstFramePlaysOnlyTheHide) {
    AddNamedKey(Keys::Ui::PopupShow);
    AddNamedKey(Keys::Ui::PopupHide);
    auto& early = Live<Sprocklet::Sounds::PopupSound>();
    // The step below carries the destruction out. Showing belongs to the component's first frame,
    // which never comes, while hiding belongs to its teardown and still plays.
    engine::scene::Destroy(&early.GetSceneObject());
    world.Step();
    EXPECT_EQ(LiveClips(), std::vector<std::string>{"ui_popup_hide"});
    Live<Sprocklet::Sounds::PopupSound>();
    world.Step();
    // The first popup's hide sound is still looping, so it stays ahead of the show sound of the
    // second popup.
    EXPECT_EQ(LiveClips(), (std::vector<std::string>{"ui_popup_hide", "ui_popup_show"}));
}

TEST_F(GlueTest, ShopSoundsFollowTheGalleryGridWhileEnabled) {
    AddNamedKey(Keys::Ui::ShopObjectRespawn);
    auto& shop = Live<Sprocklet::Sounds::ShopSoundsController>();
    Hub().GameEventService()->GalleryEvents().BeginGridItemsShow();
    EXPECT_EQ(LiveClips(), std::vector<std::string>{"shop_object_respawn"});
    shop.GetSceneObject().SetActive(false);
    Hub().GameEventService()->GalleryEvents().BeginGridItemsShow();
    // The one sound left is from the first event: disabling the shop ends its subscription but
    // does not stop what it already started.
    EXPECT_EQ(Manager().ActiveSounds().size(), 1u);
}

TEST_F(GlueTest, ASpecialItemSoundPlaysOnceAndStopsWhenDisabled) {
    AddNamedKey("bell");
    auto& item = Live<SpecialSoundPlayerForItem>();
    // The key can be set after the component is added because the sound starts in the first frame,
    // not on creation.
    item.soundKey = "bell";
    world.Step();
    // This copy of the handle lets the test ask about the sound after the item has stopped it.
    const AudioHandle bell = item.Sound();
    ASSERT_NE(bell, nullptr);
    item.GetSceneObject().SetActive(false);
    world.Step();
    EXPECT_FALSE(bell->IsValid()) << "stopped and removed";
    item.GetSceneObject().SetActive(true);
    world.Step(2);
    EXPECT_TRUE(Manager().ActiveSounds().empty()) << "its first frame ran once";
}

TEST_F(GlueTest, TheFacadeForwardsAndIsSilentWithoutAManager) {
    AddNamedKey("tone");
    auto sounds = Hub().Sounds();
    ASSERT_NE(std::dynamic_pointer_cast<Vexo::Services::SoundsServiceImpl>(sounds), nullptr);
    int finished = 0;
    const AudioHandle tone = sounds->Play("tone", [&] { ++finished; });
    sounds->Stop(tone);
    world.Step();
    // A stop counts as finishing: the callback runs although the looping clip never reached its
    // end, and it runs once.
    EXPECT_EQ(finished, 1);
    const AudioHandle quiet = sounds->Play("tone");  // no callback: a no-op one is registered
    ASSERT_NE(quiet, nullptr);
    EXPECT_TRUE(static_cast<bool>(quiet->FinishPlayCallback()));
    sounds->MuteAll("GameStopperOnPersonalDataDeleting");
    EXPECT_TRUE(quiet->IsMuted());
    // Mutes are given and lifted by name, so the name here has to match the one passed to MuteAll.
    sounds->UnmuteAll("GameStopperOnPersonalDataDeleting");
    EXPECT_FALSE(quiet->IsMuted());

    engine::scene::DestroyImmediate(&Manager().GetSceneObject());
    // The fixture's pointer would otherwise still refer to the destroyed manager.
    manager = nullptr;
    EXPECT_EQ(sounds->Play("tone"), nullptr);
    // The handle has outlived its manager, so Stop and Pause must cope with having nothing to act
    // on.
    sounds->Stop(quiet);
    sounds->Pause(quiet);
    EXPECT_EQ(SoundManager::Instance(), nullptr) << "not made again once destroyed";
}

TEST_F(GlueTest, UnpauseMusicRestoresThePlayersMusicSwitch) {
    UseStatistics();
    auto sounds = Hub().Sounds();
    Manager();
    sounds->PauseMusic();
    EXPECT_FALSE(sounds->IsMusicEnabled());
    sounds->UnpauseMusic();
    EXPECT_TRUE(sounds->IsMusicEnabled());
    // Unpausing reads the player's stored switch and does not simply turn music on, so with the
    // switch off the music stays disabled.
    statistics->music = false;
    sounds->UnpauseMusic();
    EXPECT_FALSE(sounds->IsMusicEnabled());
}

}  // namespace
}  // namespace audiotest
