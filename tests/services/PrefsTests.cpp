#include <gtest/gtest.h>

#include "ServicesTestWorld.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "services/Prefs/PrefsKeys.h"

using engine::platform::Preferences;
using Sprocklet::Trophies::TrophyType;
using Vexo::Constants::PrefsKeys;
using Vexo::Services::InventoryItemType;

namespace ServicesTest {

using PrefsServiceTest = ServicesWorld;

TEST_F(PrefsServiceTest, BooleansAreTrueOnlyForAStoredOne) {
    Preferences::SetInt("flag", 2);
    EXPECT_FALSE(prefs->GetBool("flag", true));
    EXPECT_TRUE(prefs->GetBool("absent", true));
    EXPECT_FALSE(prefs->GetBool("absent", false));
    prefs->SetBool("flag", true);
    EXPECT_EQ(Preferences::GetInt("flag", 0), 1);
    prefs->SetBool("flag", false);
    EXPECT_EQ(Preferences::GetInt("flag", 7), 0);
}

TEST_F(PrefsServiceTest, AStoredEmptyStringReadsAsNothingOnlyWithoutADefault) {
    prefs->SetString("text", "");
    EXPECT_EQ(prefs->GetString("text", nullptr), std::nullopt);
    EXPECT_EQ(prefs->GetString("text", "fallback"), "");
    EXPECT_EQ(prefs->GetString("absent", nullptr), std::nullopt);
    EXPECT_EQ(prefs->GetString("absent", "fallback"), "fallback");
    prefs->SetString("text", "value");
    EXPECT_EQ(prefs->GetString("text", nullptr), "value");
}

TEST_F(PrefsServiceTest, LongsAreStoredAsDecimalText) {
    prefs->SetLong("long", -5);
    EXPECT_EQ(Preferences::GetString("long", "?"), "-5");
    EXPECT_EQ(prefs->GetLong("long", 0), -5);
    prefs->SetLong("long", INT64_MAX);
    EXPECT_EQ(prefs->GetLong("long", 0), INT64_MAX);
    EXPECT_EQ(prefs->GetLong("absent", 42), 42);
}

TEST_F(PrefsServiceTest, ALongThatDoesNotReadGivesTheDefaultAndAnError) {
    engine::CaptureLog log;
    Preferences::SetString("long", "12abc");
    EXPECT_EQ(prefs->GetLong("long", 9), 9);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(Preferences::GetString("long", ""), "12abc") << "the stored text is left alone";
}

TEST_F(PrefsServiceTest, DeletionsFlushTheStore) {
    prefs->SetInt("a", 1);
    prefs->SetInt("b", 2);
    const int beforeWrites = store->FlushCount();
    prefs->SetString("c", "x");
    EXPECT_EQ(store->FlushCount(), beforeWrites) << "writes ask for no flush";
    prefs->DeleteKey("a");
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_TRUE(prefs->HasKey("b"));
    const int afterDelete = store->FlushCount();
    EXPECT_GT(afterDelete, beforeWrites);
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_GT(store->FlushCount(), afterDelete);
}

TEST(PrefsKeysTest, KeyBuilders) {
    EXPECT_EQ(PrefsKeys::Shop::GetRewardItemIndexKey(InventoryItemType::Plumber), "reward_plumber_index");
    EXPECT_EQ(PrefsKeys::Shop::GetRewardItemIndexKey(InventoryItemType::None), "reward_none_index");
    EXPECT_EQ(PrefsKeys::Result::GetSpecialRewardItemIndexKey(InventoryItemType::Connector),
              "special_reward_connector_index");
    EXPECT_EQ(PrefsKeys::Result::GetSpecialRewardItemIndexKey(InventoryItemType::Pet), "special_reward_pet_index");
    EXPECT_EQ(PrefsKeys::Result::GetSpecialRewardProgress(), "special_reward_progress");
    EXPECT_EQ(PrefsKeys::Result::GetSpecialRewardProgressIndex(), "special_reward_progress_index");
    EXPECT_EQ(PrefsKeys::Trophy::GetTrophyInLobbyKey(TrophyType::Boss_Safe), "boss_safe_in_lobby");
}

TEST(PrefsKeysTest, TrophyKeysAndTheTypesWithoutOne) {
    const std::pair<TrophyType, const char*> rows[] = {
        {TrophyType::Bonus_Kitchen, "bonus_kitchen"}, {TrophyType::Bonus_Pirates, "bonus_pirates"},
        {TrophyType::Boss_Phone, "boss_phone"},       {TrophyType::Boss_Diamond, "boss_diamond"},
        {TrophyType::Boss_Safe, "boss_safe"},
    };
    for (const auto& [type, key] : rows) EXPECT_EQ(PrefsKeys::Trophy::GetKey(type), key);
    for (const TrophyType bad : {TrophyType::None, static_cast<TrophyType>(2)}) {
        try {
            PrefsKeys::Trophy::GetKey(bad);
            ADD_FAILURE() << "no key expected";
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "trophyType");
        }
    }
}

}  // namespace ServicesTest
