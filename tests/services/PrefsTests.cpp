/*
 * Checks the typed reads and writes of the prefs wrapper against the raw Preferences store, and
 * the functions that build key strings. Values often go in through one side and come out through
 * the other, which pins the stored form: booleans as the integers 0 and 1, longs as decimal text.
 * A stored value that cannot be read as the requested type gives the caller's default, logs one
 * error per key and stays as it was. The key builder tests need no store, so they do without the
 * fixture.
 */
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
    // The stored 2 reads as false even with true as default: the default stands in for a missing
    // key, not for an odd integer.
    EXPECT_FALSE(prefs->GetBool("flag", true));
    EXPECT_TRUE(prefs->GetBool("absent", true));
    EXPECT_FALSE(prefs->GetBool("absent", false));
    prefs->SetBool("flag", true);
    EXPECT_EQ(Preferences::GetInt("flag", 0), 1);
    prefs->SetBool("flag", false);
    // The default 7 tells a stored 0 from a key that was removed.
    EXPECT_EQ(Preferences::GetInt("flag", 7), 0);
}

TEST_F(PrefsServiceTest, AStoredEmptyStringReadsAsNothingOnlyWithoutADefault) {
    prefs->SetString("text", "");
    EXPECT_EQ(prefs->GetString("text", nullptr), std::nullopt);
    // The stored empty text wins over the fallback, so a caller that passes a default can tell an
    // empty value from a missing one.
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
    // The largest 64-bit value, 9223372036854775807, does not fit a 32-bit integer and has no
    // exact double; as text it keeps all its digits.
    prefs->SetLong("long", INT64_MAX);
    EXPECT_EQ(prefs->GetLong("long", 0), INT64_MAX);
    EXPECT_EQ(prefs->GetLong("absent", 42), 42);
}

TEST_F(PrefsServiceTest, ALongThatDoesNotReadGivesTheDefaultAndAnError) {
    engine::CaptureLog log;
    Preferences::SetString("long", "12abc");
    // The whole text has to be a number: the leading 12 of "12abc" is not used, and the default 9
    // comes back.
    EXPECT_EQ(prefs->GetLong("long", 9), 9);
    EXPECT_EQ(prefs->GetLong("long", 9), 9);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << "once per key";
    EXPECT_EQ(Preferences::GetString("long", ""), "12abc") << "the stored text is left alone";
}

// A key read as another type than it holds reads as the default, logged once per key, stored untouched.
TEST_F(PrefsServiceTest, AValueOfAnotherTypeReadsAsTheDefaultWithOneErrorPerKey) {
    engine::CaptureLog log;
    // Each key holds another type than the one read below. Nothing is converted: the text "0" does
    // not read as false, and the float 3 does not read as level 3.
    Preferences::SetString("money_amount", "garbage");
    Preferences::SetString("is_first_game_visit", "0");
    Preferences::SetFloat("current_level", 3.f);
    Preferences::SetInt("plumber_skin", 2);
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(prefs->GetInt("money_amount", 0), 0);
        EXPECT_TRUE(prefs->GetBool("is_first_game_visit", true));
        EXPECT_EQ(prefs->GetInt("current_level", 1), 1);
        EXPECT_EQ(prefs->GetString("plumber_skin", "Plumber"), "Plumber");
        // With this second string read a round makes five reads, so three rounds make fifteen and
        // still log just four errors, one for each key.
        EXPECT_EQ(prefs->GetString("plumber_skin", nullptr), std::nullopt);
    }
    const auto errors = log->Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
    for (const char* key : {"money_amount", "is_first_game_visit", "current_level", "plumber_skin"})
        EXPECT_TRUE(log->Contains(std::string("\"") + key + "\"")) << key << " is named";
    EXPECT_EQ(Preferences::GetString("money_amount", ""), "garbage") << "kept as stored";
    EXPECT_EQ(Preferences::GetInt("plumber_skin", 0), 2);
    EXPECT_EQ(prefs->GetInt("absent", 7), 7);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 4u) << "an absent key is no error";
}

TEST_F(PrefsServiceTest, DeletionsFlushTheStore) {
    prefs->SetInt("a", 1);
    prefs->SetInt("b", 2);
    // Counted after the first two writes, so the comparison covers only the write that follows.
    const int beforeWrites = store->FlushCount();
    prefs->SetString("c", "x");
    EXPECT_EQ(store->FlushCount(), beforeWrites) << "writes ask for no flush";
    prefs->DeleteKey("a");
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_TRUE(prefs->HasKey("b"));
    const int afterDelete = store->FlushCount();
    // Asks for more flushes, not an exact number, so how many a deletion makes is left open.
    EXPECT_GT(afterDelete, beforeWrites);
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_GT(store->FlushCount(), afterDelete);
}

TEST(PrefsKeysTest, KeyBuilders) {
    EXPECT_EQ(PrefsKeys::Shop::GetRewardItemIndexKey(InventoryItemType::Plumber), "reward_plumber_index");
    // None is a valid argument here and gives a key of its own, unlike the trophy keys below,
    // where None throws.
    EXPECT_EQ(PrefsKeys::Shop::GetRewardItemIndexKey(InventoryItemType::None), "reward_none_index");
    EXPECT_EQ(PrefsKeys::Result::GetSpecialRewardItemIndexKey(InventoryItemType::Connector),
              "special_reward_connector_index");
    EXPECT_EQ(PrefsKeys::Result::GetSpecialRewardItemIndexKey(InventoryItemType::Pet), "special_reward_pet_index");
    EXPECT_EQ(PrefsKeys::Result::GetSpecialRewardProgress(), "special_reward_progress");
    EXPECT_EQ(PrefsKeys::Result::GetSpecialRewardProgressIndex(), "special_reward_progress_index");
    // The trophy's own key, "boss_safe", followed by "_in_lobby".
    EXPECT_EQ(PrefsKeys::Trophy::GetTrophyInLobbyKey(TrophyType::Boss_Safe), "boss_safe_in_lobby");
}

TEST(PrefsKeysTest, TrophyKeysAndTheTypesWithoutOne) {
    const std::pair<TrophyType, const char*> rows[] = {
        {TrophyType::Bonus_Kitchen, "bonus_kitchen"}, {TrophyType::Bonus_Pirates, "bonus_pirates"},
        {TrophyType::Boss_Phone, "boss_phone"},       {TrophyType::Boss_Diamond, "boss_diamond"},
        {TrophyType::Boss_Safe, "boss_safe"},
    };
    for (const auto& [type, key] : rows) EXPECT_EQ(PrefsKeys::Trophy::GetKey(type), key);
    // Neither None nor the value 2 has a key, and both must throw instead of returning some text
    // that would then be used as a key.
    for (const TrophyType bad : {TrophyType::None, static_cast<TrophyType>(2)}) {
        try {
            PrefsKeys::Trophy::GetKey(bad);
            // Reached only if nothing was thrown; without it a missing exception would let the
            // test pass.
            ADD_FAILURE() << "no key expected";
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "trophyType");
        }
    }
}

}  // namespace ServicesTest
