/*
 * Checks player progress and settings that are kept in preferences under fixed keys: the defaults
 * on an empty store, which setters write, and when a level change is announced. The level and the
 * counters skip the write when the value is unchanged, which the tests detect by the key being
 * absent. The country check at the end compares the stored code exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "StateFixture.h"
#include "engine/platform/prefs/Preferences.h"
#include "foundation/Statistics/StatisticsManager.h"

using engine::platform::Preferences;
using Modules::General::StatisticsManager;

using StatisticsManagerTest = StateFixture;

TEST_F(StatisticsManagerTest, FreshStoreReadsTheDefaults) {
    StatisticsManager stats;
    EXPECT_TRUE(stats.IsVibrationEnabled());
    EXPECT_TRUE(stats.IsMusicEnabled());
    EXPECT_TRUE(stats.IsSoundEnabled());
    EXPECT_EQ(stats.CurrentLevelNumber(), 1);
    EXPECT_EQ(stats.CurrentKeysCount(), 0);
    EXPECT_EQ(stats.CurrentStarsCount(), 0);
    EXPECT_EQ(stats.SoftCurrency(), 0);
    EXPECT_EQ(stats.CountryCode(), "");
    EXPECT_FALSE(stats.IsLocatedInChina());
}

TEST_F(StatisticsManagerTest, LevelChangesAreStoredAndRaisedOnce) {
    StatisticsManager stats;
    std::vector<int> raised;
    stats.OnCurrentLevelChanged.Add(engine::Owner::Global(), [&](int level) { raised.push_back(level); });
    // The level already reads as 1 by default, so this is no change: nothing is stored and no
    // event is raised.
    stats.SetCurrentLevelNumber(1);
    EXPECT_FALSE(Preferences::HasKey(StatisticsManager::CurrentLevelNumberKey));
    stats.SetCurrentLevelNumber(2);
    stats.SetCurrentLevelNumber(2);
    EXPECT_EQ(Preferences::GetInt(StatisticsManager::CurrentLevelNumberKey), 2);
    // Three calls raise one event, because the first equals the default and the third repeats the
    // second.
    EXPECT_EQ(raised, std::vector<int>{2});
}

TEST_F(StatisticsManagerTest, CountersAreWrittenOnlyWhenChanged) {
    StatisticsManager stats;
    // Zero is already the default of all three counters, so no key appears. Code that reads these
    // keys directly must allow for them being absent.
    stats.SetSoftCurrency(0);
    stats.SetCurrentKeysCount(0);
    stats.SetCurrentStarsCount(0);
    EXPECT_FALSE(Preferences::HasKey(StatisticsManager::SoftCurrencyKey));
    EXPECT_FALSE(Preferences::HasKey(StatisticsManager::CurrentKeysCountKey));
    EXPECT_FALSE(Preferences::HasKey(StatisticsManager::CurrentStarsCountKey));
    stats.SetSoftCurrency(150);
    stats.SetCurrentKeysCount(3);
    EXPECT_EQ(Preferences::GetInt(StatisticsManager::SoftCurrencyKey), 150);
    EXPECT_EQ(stats.CurrentKeysCount(), 3);

    // The switches are stored even when unchanged.
    stats.SetIsMusicEnabled(true);
    stats.SetIsSoundEnabled(false);
    // The default of -1 tells a missing entry from a stored one. Music was already on, so the 1
    // shows that the setter wrote it anyway.
    EXPECT_EQ(Preferences::GetInt(StatisticsManager::SettingsMusicState, -1), 1);
    EXPECT_FALSE(stats.IsSoundEnabled());
}

TEST_F(StatisticsManagerTest, ChinaIsTheCountryCodeChExactly) {
    StatisticsManager stats;
    // The match is case-sensitive and covers the whole code, so "CH" fails on case and "chn" on
    // length.
    const std::pair<const char*, bool> cases[] = {{"ch", true},  {"CH", false}, {"Ch", false}, {"CN", false},
                                                  {"cn", false}, {"", false},   {"chn", false}};
    for (const auto& [code, inChina] : cases) {
        // The same manager is reused for each row, so the answer must follow the latest code: the
        // true from the first row doesn't stick.
        stats.SetCountryCode(code);
        EXPECT_EQ(stats.IsLocatedInChina(), inChina) << code;
    }
}
