/*
 * Checks which sounds and haptics the UI kit asks for, using a fake sound service that records
 * calls as "add:key" and "play:key" and a haptics backend that records its entries. SoundFixture
 * prepares a temporary content root with a clip and, if wanted, the preset asset; tests then
 * trigger presets or players and compare both records. The content root and the haptics backend
 * are set through static calls, and the folder is the same for each fixture in a process, so one
 * fixture must be gone before the next is built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UiKitTestSupport.h"
#include "UiServiceFakes.h"
#include "engine/content/ContentPaths.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "engine/ui/events/PointerEventData.h"
#include "ui/UiKit/Sounds/UiSoundPlayer.h"
#include "ui/UiKit/Sounds/UiSoundSettings.h"
#include "ui/UiKit/Sounds/UiSoundTypes.h"

using namespace uitest;
using namespace Modules::UiKit;
namespace fs = std::filesystem;
using engine::haptics::HapticFeedback;

namespace {

// One preset for each way to find a sound: a key the service already knows, a clip to register
// under the name in `sound`, and a name with neither, which leaves only the haptic. The order
// matters too, as the key list test expects it.
constexpr const char* Presets = R"({
  "type": "Modules.UiKit.UiSoundSettings",
  "fields": { "hapticPresets": [
    ["DefaultButton", { "customSoundKey": "click", "vibrationType": "LightImpact" }],
    ["FromClip", { "sound": "Pop", "clip": { "asset": "Sounds/click" }, "vibrationType": "Selection" }],
    ["HapticOnly", { "sound": "Tap", "vibrationType": "MediumImpact" }]
  ] }
})";

// A content root of its own (with or without the settings asset), the fakes and a haptics recorder.
struct SoundFixture {
    // The process id keeps test processes running side by side apart, but not two fixtures within
    // one process.
    fs::path root = fs::temp_directory_path() / ("ui_sounds_" + std::to_string(::getpid()));
    // Read by the member initializer, so it holds the old root before the constructor body
    // replaces it.
    std::string previousRoot = engine::content::ContentPaths::Root();
    // Held by pointer so that the world can be created after the content root has been switched,
    // and destroyed before it is switched back.
    std::unique_ptr<engine::testing::World> world;
    std::unique_ptr<UiServices> services;
    std::shared_ptr<engine::haptics::RecordingHapticsBackend> haptics =
        std::make_shared<engine::haptics::RecordingHapticsBackend>();

    explicit SoundFixture(bool withSettings = true) {
        // Leftovers must go first: copy_file fails on an existing target, and an old settings file
        // would spoil the case without settings.
        fs::remove_all(root);
        fs::create_directories(root / "Sounds");
        fs::copy_file(fs::path(GAME_SOURCE_DIR) / "content/Sounds/click.wav", root / "Sounds/click.wav");
        // The temporary stream is closed at the end of this statement, so the JSON is complete
        // before it can be loaded.
        if (withSettings) std::ofstream(root / "UiSoundSettings.json") << Presets;
        engine::content::ContentPaths::SetRoot(root.string());
        world = std::make_unique<engine::testing::World>();
        engine::TypeRegistry::EnsureRegistered<UiSoundSettings, UiSoundPlayer>();
        services = std::make_unique<UiServices>();
        engine::haptics::Haptics::SetBackend(haptics);
        // Loaded from the new root, so this has to follow SetRoot. As the key is now known to the
        // fake service, playing "click" records no "add".
        services->sounds->keys["click"] = engine::audio::AudioClip::Load("Sounds/click");
    }
    // The world is torn down while its content root still exists; only then is the old root
    // restored and the folder deleted.
    ~SoundFixture() {
        world.reset();
        engine::content::ContentPaths::SetRoot(previousRoot);
        fs::remove_all(root);
    }
    // Keeps only the kind of each recorded entry, in recorded order, so a test can compare with a
    // plain list.
    std::vector<HapticFeedback> Haptics() const {
        std::vector<HapticFeedback> kinds;
        for (const auto& e : haptics->Entries()) kinds.push_back(e.feedback);
        return kinds;
    }
    // Gives out the live list, not a copy, so a test can clear it between steps.
    std::vector<std::string>& Calls() { return services->sounds->calls; }
};

// `interactable` has an effect only together with `withButton`; without a button there is nothing
// to switch off.
UiSoundPlayer& MakePlayer(bool withButton = false, bool interactable = true) {
    auto& object = SceneObject::Create("Player");
    object.UseTransform<engine::ui::RectTransform>();
    if (withButton) object.AddComponent<engine::ui::Button>().SetInteractable(interactable);
    return object.AddComponent<UiSoundPlayer>();
}

}  // namespace

TEST(UiSoundSettings, PresetsPlayTheirSoundAndHapticBehindTheVibrationSwitch) {
    struct Case {
        const char* preset;
        bool vibration;
        std::vector<std::string> calls;
        std::vector<HapticFeedback> haptics;
    };
    const std::vector<Case> cases = {
        {"DefaultButton", true, {"play:click"}, {HapticFeedback::LightImpact}},
        {"DefaultButton", false, {"play:click"}, {}},
        // A haptic-only preset: the unknown key without a clip is skipped, the haptic still plays.
        {"HapticOnly", true, {}, {HapticFeedback::MediumImpact}},
        // The clip is registered once, under the preset's key, and played each time.
        {"FromClip", true, {"add:Pop", "play:Pop"}, {HapticFeedback::Selection}},
    };
    // A new fixture for each case starts with empty records and without keys registered by the
    // case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + (c.vibration ? " vibration on" : " vibration off"));
        SoundFixture f;
        f.services->statistics->vibration = c.vibration;
        EXPECT_NO_THROW(UiSoundSettings::PlayHapticPreset(c.preset));
        EXPECT_EQ(f.Calls(), c.calls);
        EXPECT_EQ(f.Haptics(), c.haptics);
    }
    // Two plays on one fixture show the reuse: the first adds "Pop" and plays it, the second finds
    // the key and only plays.
    SoundFixture f;
    UiSoundSettings::PlayHapticPreset("FromClip");
    UiSoundSettings::PlayHapticPreset("FromClip");
    EXPECT_EQ(f.Calls(), (std::vector<std::string>{"add:Pop", "play:Pop", "play:Pop"}));
}

TEST(UiSoundSettings, AnUnknownPresetOrAMissingAssetIsAnError) {
    {
        SoundFixture f;
        // Caught by hand because the exact message is checked as well as the type; ADD_FAILURE
        // covers the case where nothing is thrown.
        try {
            UiSoundSettings::PlayHapticPreset("Nope");
            ADD_FAILURE() << "no error";
        } catch (const engine::KeyNotFoundException& e) {
            EXPECT_STREQ(e.what(), "Key Nope doesn't exists in UiSoundSettings");
        }
        EXPECT_EQ(UiSoundSettings::GetHapticPresetsKey(),
                  (std::vector<std::string>{"DefaultButton", "FromClip", "HapticOnly"}));
    }
    // Without the asset, playing throws even for "DefaultButton", yet the key list still offers
    // that one name. The empty records below show that nothing was played before the throw.
    SoundFixture f(false);
    EXPECT_THROW(UiSoundSettings::PlayHapticPreset("DefaultButton"), engine::InvalidOperationException);
    EXPECT_EQ(UiSoundSettings::GetHapticPresetsKey(), (std::vector<std::string>{"DefaultButton"}));
    EXPECT_TRUE(f.Calls().empty());
    EXPECT_TRUE(f.Haptics().empty());
}

TEST(UiSoundPlayer, CustomPlayersRegisterTheirClipOnceAndPlayOnlyWhatTheyHave) {
    SoundFixture f;
    auto& bare = MakePlayer();
    bare.vibrationType = UiHapticType::HeavyImpact;
    bare.Play();
    EXPECT_TRUE(f.Calls().empty()) << "neither key nor clip: no sound";
    EXPECT_EQ(f.Haptics(), (std::vector<HapticFeedback>{HapticFeedback::HeavyImpact}));

    // "Coin" is not yet known to the service, so the first Play registers the clip and the second
    // relies on that registration.
    auto& own = MakePlayer();
    own.sound = "Coin";
    own.clip = engine::audio::AudioClip::Load("Sounds/click");
    own.Play();
    own.Play();
    EXPECT_EQ(f.Calls(), (std::vector<std::string>{"add:Coin", "play:Coin", "play:Coin"}));

    // Clears only the recorded calls. "Coin" stays registered, so a player that ignored its custom
    // key would record "play:Coin" here.
    f.Calls().clear();
    auto& keyed = MakePlayer();
    keyed.sound = "Coin";
    keyed.clip = own.clip;
    keyed.customSoundKey = "click";
    keyed.Play();
    EXPECT_EQ(f.Calls(), (std::vector<std::string>{"play:click"})) << "the custom key wins";
}

TEST(UiSoundPlayer, ATapPlaysOnlyWhileTheButtonTakesTouches) {
    struct Case {
        bool withButton;
        bool interactable;
        bool plays;
    };
    // No button, a button that takes touches, and one that does not: only the last must block the
    // sound.
    for (const Case& c : {Case{false, true, true}, Case{true, true, true}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "button " << c.withButton << " interactable " << c.interactable);
        SoundFixture f;
        auto& player = MakePlayer(c.withButton, c.interactable);
        player.uiType = UiSoundPlayer::UiType::Preset;
        engine::ui::PointerEventData tap;
        player.OnPointerClick(tap);
        EXPECT_EQ(f.Calls().size(), c.plays ? 1u : 0u);
        // The calls add up over both taps, so an unchanged count (1 stays 1, 0 stays 0) proves
        // that the second tap was silent.
        player.trigger = UiSoundTriggerType::OnEnable;
        player.OnPointerClick(tap);
        EXPECT_EQ(f.Calls().size(), c.plays ? 1u : 0u) << "another trigger does not play on a tap";
    }
}

// Pins the sizes and some entries of the key lists. An unknown category gives an empty list,
// unlike an unknown preset, which throws.
TEST(UiSoundTypes, OffersTheKeysOfACategory) {
    EXPECT_EQ(UiSoundTypes::GetSoundTypes().size(), 12u);
    EXPECT_EQ(UiSoundTypes::GetSoundsList("Star"), (std::vector<std::string>{"Star01", "Star02", "Star03"}));
    EXPECT_EQ(UiSoundTypes::GetSoundsList("Gems").back(), "Gold");
    EXPECT_EQ(UiSoundTypes::GetSoundsList("Win").size(), 10u);
    EXPECT_TRUE(UiSoundTypes::GetSoundsList("Nope").empty());
}
