// The game's power meter: its settings' random slot lists (premium for the last slot, exhausted lists
// skipped) and payments, and the screen over a template made in code: the character re-made after a
// won skin only, and the hit sounds (female list for a female skin, delayed ones always regular, an
// index beyond the lists logged and silent).
#include <set>

#include "MetaScreensFixture.h"
#include "screens/PowerMeter/MyPowerMeterSettings.h"
#include "services/DataHub/DataHub.h"
#include "services/Shop/ShopData.h"

namespace screenstest {
namespace {

using Strings = std::vector<std::string>;
using MetaType = MetaCharactersController::MetaType;

// The settings choose at random, so the test gathers the lists drawn over 40 seeds and compares
// the whole set. That catches a list that is never drawn as well as one that should not be drawn.
TEST(PowerMeterSettings, TheLastSlotDrawsAPremiumListTheOtherADefaultOneFromARandomStart) {
    const Strings defaults{"DefaultPlumbers", "DefaultConnectors", "DefaultPets"};
    const Strings premiums{"PremiumPlumbers", "PremiumConnectors", "PremiumPets"};
    struct Case {
        const char* name;
        Strings received;
        // The union of the lists expected for slot 0 over all seeds, not the result of a single
        // draw.
        std::set<std::string> slot0;
    };
    const std::vector<Case> cases{
        {"nothing received: any default list", {}, {defaults.begin(), defaults.end()}},
        {"two default lists received: the third", {"Mario", "Chemist"}, {"DefaultPets"}},
    };
    // In the second case the two received skins use up two of the default lists, so slot 0 can
    // only give "DefaultPets" whatever the seed. Slot 1 is expected to reach all three premium
    // lists in both cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Received marks are kept in the pool, so each case needs a world of its own.
        SettingsWorld f;
        for (const auto& id : c.received) f.content.pool->MarkAsReceived(id);
        MyPowerMeterSettings settings;
        std::set<std::string> slot0, slot1;
        for (int seed = 0; seed < 40; ++seed) {
            // Fixing the seed before the two draws makes the run repeatable. Set equality needs
            // every expected list to turn up at least once in the 40 seeds, so a change in how
            // random numbers are used can affect this test.
            engine::Random::InitState(seed);
            const auto zero = settings.GetRewardPoolListsSlot()(0);
            const auto one = settings.GetRewardPoolListsSlot()(1);
            ASSERT_EQ(zero.size(), 1u);
            ASSERT_EQ(one.size(), 1u);
            slot0.insert(zero[0]);
            slot1.insert(one[0]);
        }
        EXPECT_EQ(slot0, c.slot0);
        EXPECT_EQ(slot1, (std::set<std::string>{premiums.begin(), premiums.end()}));
    }
}

TEST(PowerMeterSettings, RewardsArePaidAsThePowerMetersAndCoinsComeFromTheShopData) {
    SettingsWorld f;
    MyPowerMeterSettings settings;
    auto shop = Sprocklet::Data::DataHub::Instance()->Shop<Vexo::Services::ShopData>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(settings.CurrencyReward()->Amount, shop->PowermeterFirstSlot());
    EXPECT_TRUE(settings.CurrencyReward()->Icon);
    // The two reads give different objects, so rewards are compared by amount here and never by
    // pointer.
    EXPECT_NE(settings.CurrencyReward(), settings.CurrencyReward()) << "built at each read";
    // Expected amounts by slot index: 0 is the first slot, 1 the second and 2 the premium one.
    const std::vector<int> coins{shop->PowermeterFirstSlot(), shop->PowermeterSecondSlot(),
                                 shop->PowermeterPremiumSlot()};
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(settings.GetRewardForSlot()(slot)->Amount, coins[static_cast<std::size_t>(slot)]) << slot;

    // A currency reward goes to the bookings with its amount, here 25, while the skin reward below
    // goes to the skins list and is marked as received. Only the skin selects anything, so
    // `selections` ends at 1 after both.
    settings.OnRewardGet()(Modules::UiKit::Rewards::Reward::CreateCurrencyReward(25, nullptr));
    settings.OnRewardGet()(f.content.Content("Ninja"));
    EXPECT_EQ(f.bookings, Strings{"25:power_meter:power_meter"});
    EXPECT_EQ(f.skins, Strings{"Ninja:power_meter"});
    EXPECT_EQ(f.selections, 1);
    EXPECT_TRUE(f.content.pool->IsReceived("Ninja"));

    EXPECT_EQ(settings.Placement(), "PowerMeterReward");
    EXPECT_TRUE(settings.ShouldSkipReservedReward());
    EXPECT_FALSE(settings.ShouldReserveReward());
    EXPECT_TRUE(settings.IsPowerMeterAvailable());
    // A draw is made from the pool before the hide handler runs, so the check on cached rewards
    // covers a pool that has been used.
    f.content.pool->GetNextReward("power_meter_1", Modules::UiKit::Rewards::ListIds{"DefaultPlumbers"}, true, false);
    settings.OnScreenHide()();
    EXPECT_TRUE(f.content.pool->CachedRewards().empty());
}

// The meta screens with a power meter template: characters, two spawn effects, a meter controller
// and hit sounds. `meter` stays null until Open is called.
struct MeterWorld : MetaScreens {
    MyPowerMeterScreen* meter = nullptr;

    // The base takes its lists at construction, so they are put together in a lambda run in the
    // initializer: the six usual lists plus "Extra", which holds "Harley".
    MeterWorld()
        : MetaScreens([] {
              ListSpec lists = SixLists();
              lists.push_back({"Extra", {"Harley"}});
              return lists;
          }()) {
        auto& screen = NewScreen<MyPowerMeterScreen>("PowerMeter");
        SceneObject& object = screen.GetSceneObject();
        screen.metaCharacters = engine::Ref<MetaCharactersController>(&AddCharacters(object, MetaType::PowerMeter));
        screen.spawnCharacterEffect = engine::Ref<engine::render::ParticleSystem>(&AddEffect(object, "CharacterFx"));
        screen.spawnPetEffect = engine::Ref<engine::render::ParticleSystem>(&AddEffect(object, "PetFx"));
        screen.powerMeterController = engine::Ref<Modules::UiKit::PowerMeter::PowerMeterController>(
            &object.CreateChild("Meter").AddComponent<CustomPowerMeterController>());
        // Three regular and three female sounds, so valid hit indexes run from 0 to 2. The clips
        // are null because the tests tell sounds apart by key.
        for (const char* key : {"hit_1", "hit_2", "hit_3"}) screen.hitSoundSettings.push_back({key, nullptr});
        for (const char* key : {"female_1", "female_2", "female_3"})
            screen.femaleHitSoundSettings.push_back({key, nullptr});
    }

    MyPowerMeterScreen* Open() {
        meter = Show<MyPowerMeterScreen>("PowerMeter", std::make_shared<MyPowerMeterSettings>());
        return meter;
    }
};

// The rewards are laid out as 10 coins, a skin and 30 coins. The free hit pays the 10 coins, and
// the super hit after a successful video gives the skin in the middle.
TEST(PowerMeterScreen, AWonSkinRemakesTheCharacterWithItsEffectAndCoinsLeaveItAlone) {
    MeterWorld f;
    ASSERT_NE(f.Open(), nullptr);
    auto* characters = f.meter->metaCharacters.Get();
    auto* before = characters->CurrentPlayerBlueprint();
    ASSERT_NE(before, nullptr);
    EXPECT_FLOAT_EQ(before->GetTransform().LocalScale().x, 95.f);
    f.meter->powerMeterController->Rewards = {Modules::UiKit::Rewards::Reward::CreateCurrencyReward(10, nullptr),
                                              f.content.Content("PlumberGirl"),
                                              Modules::UiKit::Rewards::Reward::CreateCurrencyReward(30, nullptr)};

    f.meter->FreeHitButton_OnClick();
    f.meter->RewardTicketsPanel_OnPrepareClose();
    // The same pointer means the character was not built again. The effect is checked as well,
    // since it must not play for coins.
    EXPECT_EQ(characters->CurrentPlayerBlueprint(), before) << "coins";
    EXPECT_FALSE(f.meter->spawnCharacterEffect->IsPlaying());
    EXPECT_EQ(f.currency->money, 10);

    f.meter->SuperHitRewardedButton_OnRewardedVideoButtonShow(
        Modules::General::Abstraction::AdActionResultType::Success);
    f.meter->RewardTicketsPanel_OnPrepareClose();
    EXPECT_EQ(characters->CurrentSkinType(), PlumberSkinType::PlumberGirl);
    // A new object must stand in for the old one; the skin type alone would not prove that the
    // character was made again.
    EXPECT_NE(characters->CurrentPlayerBlueprint(), before);
    EXPECT_TRUE(f.meter->spawnCharacterEffect->IsPlaying());
}

// Hit indexes start at zero, so hit 1 plays "hit_2" or "female_2". `later` is the whole list of
// sounds played so far, which is why a sound played at once appears in both `now` and `later`
// without having played twice.
TEST(PowerMeterScreen, HitSoundsFollowTheSkinAndTheDelays) {
    struct Case {
        const char* name;
        PlumberSkinType skin;
        bool delays;
        int hit;
        Strings now, later;
        std::size_t errors;
    };
    const std::vector<Case> cases{
        {"regular skin", PlumberSkinType::Plumber, false, 1, {"hit_2"}, {"hit_2"}, 0},
        {"female skin", PlumberSkinType::PlumberGirl, false, 1, {"female_2"}, {"female_2"}, 0},
        {"female skin, delayed: regular", PlumberSkinType::PlumberGirl, true, 1, {}, {"hit_2"}, 0},
        {"beyond the lists", PlumberSkinType::PlumberGirl, false, 3, {}, {}, 1},
        {"beyond the lists, below the delays", PlumberSkinType::Plumber, true, 3, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeterWorld f;
        ASSERT_NE(f.Open(), nullptr);
        // The skin is selected after the screen is open, so the choice between the lists has to be
        // made when the sound is played.
        MetaContent::Select(c.skin);
        // Four delays against three sounds: hit 3 has a delay but no sound, so it must be stopped
        // by the length of the sound lists and not by that of the delays.
        if (c.delays) f.meter->hitSoundDelays = std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f};
        // Errors are counted from here, so anything logged while the screen was opening does not
        // affect the case.
        const std::size_t errorsBefore = f.Errors().size();
        f.meter->PlayHitSound(c.hit);
        EXPECT_EQ(f.soundManager->played, c.now);
        // Moves 0.6 s on, just past the 0.5 s delay, so a delayed sound has played by the second
        // check.
        f.AdvanceTo(f.world.Clock().RealSeconds() + 0.6);
        EXPECT_EQ(f.soundManager->played, c.later);
        EXPECT_EQ(f.Errors().size() - errorsBefore, c.errors);
    }
}

}  // namespace
}  // namespace screenstest
