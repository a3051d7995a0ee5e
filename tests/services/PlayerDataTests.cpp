/*
 * Drives PlayerDataServiceImpl over an empty in-memory store and checks both what its getters
 * return and what lands under the raw preference keys. The fixture gives each test a new event bus
 * and a service built on that bus and on the prefs wrapper, so a test can act through the service,
 * through Preferences directly or by raising a bus event and then look for the same state. Skin
 * lookups report their fallbacks to a rewards pool, which a test has to register itself if it
 * wants to see them. The last test uses no store and checks the enum name tables behind the stored
 * skin names.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "ServicesTestWorld.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "services/Common/EnumNames.h"
#include "services/Events/GameEventService.h"
#include "services/Player/PlayerDataServiceImpl.h"

using engine::platform::Preferences;
using Sprocklet::Upgrade::ConnectorType;
using Sprocklet::Upgrade::PetType;
using Sprocklet::Upgrade::PlumberSkinType;
using Vexo::Services::InventoryItemType;
using Vexo::Services::PlayerDataServiceImpl;

namespace ServicesTest {

class PlayerDataTest : public ServicesWorld {
protected:
    void SetUp() override {
        // Has to run first: it resets the engine systems, installs the empty store and creates the
        // prefs object that the service is built on below.
        ServicesWorld::SetUp();
        events = std::make_shared<Sprocklet::Services::Events::GameEventService>();
        player = std::make_shared<PlayerDataServiceImpl>(prefs, events);
    }
    // Held apart from the service so that the bus can still raise events after a test has dropped
    // the player.
    std::shared_ptr<Sprocklet::Services::Events::GameEventService> events;
    std::shared_ptr<PlayerDataServiceImpl> player;
};

TEST_F(PlayerDataTest, FreshStoreDefaults) {
    // With nothing stored, each getter supplies its own default, and these are not uniformly zero
    // or false: level and shop type start at 1, the chests list index at -1.
    EXPECT_EQ(player->CurrentLevel(), 1);
    EXPECT_TRUE(player->IsFirstVisit());
    EXPECT_EQ(player->CurrentChestsListIndex(), -1);
    EXPECT_EQ(player->ThreeItemsShopType(), 1);
    EXPECT_EQ(player->MatchesPlayed(), 0);
    EXPECT_EQ(player->CurrentTheme(), 0);
    EXPECT_TRUE(player->IsFirstRouletteSpin());
    EXPECT_TRUE(player->WasMenuAnimationShown());
    EXPECT_TRUE(player->IsFirstPetAppiaringInLobby());
    EXPECT_FALSE(player->WasValveTutorialCompleted());
    EXPECT_FALSE(player->WasFirstSegmentCompleted());
}

TEST_F(PlayerDataTest, PropertiesReadWhatAnyoneStoredUnderTheirKeys) {
    // Written past the service after it was built. The unset default is true, so reading false
    // shows that the getter goes to the store and not to a value cached at construction.
    Preferences::SetInt("is_first_game_visit", 0);
    EXPECT_FALSE(player->IsFirstVisit());
    player->SetWasPinTutorialCompleted(true);
    // The raw reads pass 0 as default, which differs from the expected value, so a key that was
    // never written would fail here.
    EXPECT_EQ(Preferences::GetInt("was_pin_tutorial_completed", 0), 1);
    player->SetThreeItemsShopType(3);
    EXPECT_EQ(Preferences::GetInt("three_items_shop_type_index", 0), 3);
    player->SetCurrentChestsListIndex(2);
    EXPECT_EQ(Preferences::GetInt("current_index_list", 0), 2);
}

TEST_F(PlayerDataTest, LevelChangeRaisesThePreviousLevelBeforeStoring) {
    player->SetCurrentLevel(4);
    std::vector<std::pair<int, int>> seen;  // (event argument, level read inside the event)
    // Subscribed after the move to level 4, so that change is not recorded. Reading the level
    // inside the handler shows the order: {4, 4} means the argument is the old level and the new
    // one is not stored yet.
    player->CurrentLevelChanged().AddUnowned(
        [&](int previous) { seen.emplace_back(previous, player->CurrentLevel()); });
    player->SetCurrentLevel(5);
    // Setting the same level again still raises the event, which gives the second pair {5, 5};
    // subscribers cannot take a call to mean that the level differs.
    player->SetCurrentLevel(5);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{4, 4}, {5, 5}}));
    EXPECT_EQ(player->CurrentLevel(), 5);
}

TEST_F(PlayerDataTest, TheNewLevelIsStoredEvenWhenASubscriberThrows) {
    player->CurrentLevelChanged().AddUnowned([](int) { throw std::runtime_error("listener failed"); });
    // The event comes before the store, yet the subscriber's exception must both reach the caller
    // and leave level 7 written.
    EXPECT_THROW(player->SetCurrentLevel(7), std::runtime_error);
    EXPECT_EQ(player->CurrentLevel(), 7);
}

TEST_F(PlayerDataTest, EnteringTheResultCountsAMatchUntilTheServiceIsGone) {
    events->ResultEvents().PrepareResultEnter();
    events->ResultEvents().PrepareResultEnter();
    EXPECT_EQ(player->MatchesPlayed(), 2);
    // Once the service is gone the bus must not call into it any more: the third event leaves the
    // count at 2, read from the store because there is no player left to ask.
    player.reset();
    events->ResultEvents().PrepareResultEnter();
    EXPECT_EQ(Preferences::GetInt("matches_played", 0), 2);
}

TEST_F(PlayerDataTest, MissingSkinsFallBackAndTellThePoolForPlumberAndConnector) {
    auto pool = RegisterRewardsPool();
    auto& skins = player->Skins();
    EXPECT_EQ(skins.PlumberSkin(), PlumberSkinType::Plumber);
    EXPECT_EQ(skins.Connector(), ConnectorType::Default);
    // The pet falls back to None without a word to the pool, which is why just two selections are
    // expected below, in the order of the getter calls.
    EXPECT_EQ(skins.Pet(), PetType::None);
    using Selection = std::pair<std::string, std::string>;
    EXPECT_EQ(pool->selected,
              (std::vector<Selection>{{"AllPlumbers", "plumber_plumber"}, {"AllConnectors", "connector_default"}}));
    EXPECT_FALSE(Preferences::HasKey("plumber_skin")) << "the fallback is not stored";

    Preferences::SetString("plumber_skin", "Wizard");
    EXPECT_EQ(skins.PlumberSkin(), PlumberSkinType::Plumber) << "an unknown name falls back too";
    // Fallbacks are reported on each read, not once per skin: the second plumber read adds a third
    // entry to the two above.
    EXPECT_EQ(pool->selected.size(), 3u);
}

TEST_F(PlayerDataTest, SkinsAreStoredByNameAndReadByNameOrNumber) {
    auto& skins = player->Skins();
    skins.SetConnector(ConnectorType::Watermelon);
    EXPECT_EQ(Preferences::GetString("connector_skin", ""), "Watermelon");
    EXPECT_EQ(skins.Connector(), ConnectorType::Watermelon);
    // Decimal text is taken as the enum's number, so "20" reads as Harley although the setters
    // write names.
    Preferences::SetString("plumber_skin", "20");
    EXPECT_EQ(skins.PlumberSkin(), PlumberSkinType::Harley);
    EXPECT_TRUE(skins.IsCurrentSkinFemale());
    // Resetting writes the starting skin's name over the old text instead of removing the key.
    skins.SetStartSkins(InventoryItemType::Plumber);
    EXPECT_EQ(Preferences::GetString("plumber_skin", ""), "Plumber");
    EXPECT_FALSE(skins.IsCurrentSkinFemale());
    // A pet other than None is stored first, so the "None" found afterwards can only come from the
    // reset.
    skins.SetPet(PetType::SeaHorse);
    skins.SetStartSkins(InventoryItemType::Pet);
    EXPECT_EQ(Preferences::GetString("pet_skin", ""), "None");
}

TEST_F(PlayerDataTest, WithoutARewardsPoolTheFallbackStillHoldsWithAnError) {
    engine::CaptureLog log;
    // No pool is registered in this test. The missing pool costs one logged error, and the getter
    // still returns its fallback instead of throwing.
    EXPECT_EQ(player->Skins().PlumberSkin(), PlumberSkinType::Plumber);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

TEST(SkinTypesTest, StoredNamesReadBackAndUnusedNumbersHaveNoName) {
    using Vexo::Services::EnumName;
    using Vexo::Services::TryParseEnum;
    // Round trip for each registered entry: name to value, then value back to name. An entry whose
    // two directions disagree would make stored skins read back wrongly.
    for (const auto& entry : engine::TypeOf<PlumberSkinType>().Info().Enum()->Entries()) {
        PlumberSkinType parsed = PlumberSkinType::None;
        ASSERT_TRUE(TryParseEnum(entry.name, parsed));
        EXPECT_EQ(static_cast<std::int64_t>(parsed), entry.value);
        EXPECT_EQ(EnumName(parsed), entry.name);
    }
    // Gaps in the numbering. A value without a name is rendered as its digits, so 14 becomes "14".
    for (const int unused : {4, 14, 15, 16, 17})
        EXPECT_EQ(EnumName(static_cast<PlumberSkinType>(unused)), std::to_string(unused));
    // These sizes pin the tables, so adding or removing an enum entry means updating the count
    // here.
    EXPECT_EQ(engine::TypeOf<PlumberSkinType>().Info().Enum()->Entries().size(), 22u);
    EXPECT_EQ(engine::TypeOf<ConnectorType>().Info().Enum()->Entries().size(), 24u);
    EXPECT_EQ(engine::TypeOf<PetType>().Info().Enum()->Entries().size(), 19u);
    PetType pet = PetType::None;
    EXPECT_FALSE(TryParseEnum("seahorse", pet)) << "names are matched exactly";
}

}  // namespace ServicesTest
