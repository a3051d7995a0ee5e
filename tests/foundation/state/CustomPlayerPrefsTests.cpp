/*
 * Checks how typed values are encoded on top of a preferences store, mostly by writing through one
 * layer and reading the raw entry through the other. Booleans go through integers, while doubles,
 * dates and objects go through text. Text that can't be parsed answers the caller's default, and
 * for dates and objects it also logs an error. The fixture gives each test its own in-memory
 * store, so a key such as "missing" is absent simply because the test never wrote it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "StateFixture.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "foundation/Storage/StorageUtility.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::platform::Preferences;
using Modules::General::HelperClasses::CustomPlayerPrefs;
using Modules::General::Utilities::StorageUtility::StorageUtility;

using CustomPlayerPrefsTest = StateFixture;

TEST_F(CustomPlayerPrefsTest, BooleansAreTheIntegerOne) {
    CustomPlayerPrefs::SetBool("k", true);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("k"), 1);
    CustomPlayerPrefs::SetBool("k", false);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("k"), 0);
    // Only a stored 1 reads as true, so 7, 2 and -1 all give false. The default passed here is
    // true, which shows that an existing key doesn't fall back to it.
    for (int stored : {7, 2, -1, 0}) {
        CustomPlayerPrefs::SetInt("k", stored);
        EXPECT_FALSE(CustomPlayerPrefs::GetBool("k", true)) << stored;
    }
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("missing", true));
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("missing"));
}

TEST_F(CustomPlayerPrefsTest, DoublesRoundTripAsInvariantText) {
    // 0.1 and 1/3 have no exact binary form and the last two values need large exponents, so exact
    // equality holds only if the text carries enough digits.
    const double values[] = {0.5, 0.1, 1.0 / 3.0, -1234567.891, 1e-300, std::numeric_limits<double>::max()};
    for (double value : values) {
        CustomPlayerPrefs::SetDouble("d", value);
        EXPECT_EQ(CustomPlayerPrefs::GetDouble("d"), value);
    }
    CustomPlayerPrefs::SetDouble("d", 0.5);
    EXPECT_EQ(Preferences::GetString("d"), "0.5");  // never "0,5", whatever the machine's locale
    // The whole text has to parse: this gives the default 9.0 and not the leading 0.
    Preferences::SetString("d", "0,5x");
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("d", 9.0), 9.0);
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("missing", 2.0), 2.0);
}

TEST_F(CustomPlayerPrefsTest, DatesKeepTheirKindAndLocalInstant) {
    const DateTime utc(2024, 3, 9, 12, 30, 5, DateTimeKind::Utc);
    const DateTime plain(2024, 3, 9, 12, 30, 5);
    CustomPlayerPrefs::SetDateTime("u", utc);
    CustomPlayerPrefs::SetDateTime("p", plain);
    // The entry is one decimal number that carries the kind along with the ticks, as the reads
    // below show.
    EXPECT_EQ(Preferences::GetString("u"), std::to_string(utc.ToBinary()));
    EXPECT_EQ(CustomPlayerPrefs::GetDateTime("u").Kind(), DateTimeKind::Utc);
    EXPECT_EQ(CustomPlayerPrefs::GetDateTime("u").Ticks(), utc.Ticks());
    EXPECT_EQ(CustomPlayerPrefs::GetDateTime("p").Ticks(), plain.Ticks());

    // Written at UTC+2, read at UTC-5: the same instant in the reader's local time.
    world->Clock().SetLocalOffsetTicks(2 * engine::TimeSpan::TicksPerHour);
    // 14:00 at UTC+2 is 12:00 UTC, which is 07:00 at UTC-5, hence the hour 7 below. The offset has
    // to change between the write and the read for this to show.
    const DateTime local(2024, 3, 9, 14, 0, 0, DateTimeKind::Local);
    CustomPlayerPrefs::SetDateTime("l", local);
    world->Clock().SetLocalOffsetTicks(-5 * engine::TimeSpan::TicksPerHour);
    const DateTime read = CustomPlayerPrefs::GetDateTime("l");
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    EXPECT_EQ(read.Hour(), 7);
    EXPECT_EQ(CustomPlayerPrefs::GetDateTime("missing").Ticks(), CustomPlayerPrefs::DEFAULT_DATE_TIME.Ticks());
}

TEST_F(CustomPlayerPrefsTest, UnreadableDateAnswersTheDefaultWithAnError) {
    const DateTime fallback(2000, 1, 1);
    // Four ways to fail: no number at all, a fraction, a number too large for 64 bits and a
    // hexadecimal prefix. The log is captured anew for each text, so each must report exactly one
    // error.
    for (const char* stored : {"not a date", "12.5", "99999999999999999999", "0x10"}) {
        engine::CaptureLog log;
        Preferences::SetString("date", stored);
        EXPECT_EQ(CustomPlayerPrefs::GetDateTime("date", fallback).Ticks(), fallback.Ticks()) << stored;
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << stored;
    }
}

TEST_F(CustomPlayerPrefsTest, ObjectsAreJsonText) {
    CustomPlayerPrefs::SetObjectValue("spins_order", std::vector<int>{3, 1, 2});
    EXPECT_EQ(Preferences::GetString("spins_order"), "[3,1,2]");
    EXPECT_EQ(CustomPlayerPrefs::GetObjectValue<std::vector<int>>("spins_order"), (std::vector<int>{3, 1, 2}));

    const std::vector<int> fallback{9};
    Preferences::SetString("empty", "");
    EXPECT_EQ(CustomPlayerPrefs::GetObjectValue("empty", fallback), fallback);
    // A null pointer still creates the entry, so HasKey can't tell a stored null from a stored
    // object.
    CustomPlayerPrefs::SetObjectValue("null", std::shared_ptr<std::vector<int>>());
    EXPECT_TRUE(Preferences::HasKey("null"));
    EXPECT_EQ(Preferences::GetString("null"), "");

    engine::CaptureLog log;
    // The array is cut off after two good elements. None of them is kept: the caller gets the
    // whole fallback.
    Preferences::SetString("bad", "[1,2");
    EXPECT_EQ(CustomPlayerPrefs::GetObjectValue("bad", fallback), fallback);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

TEST_F(CustomPlayerPrefsTest, StorageUtilityStoresStringsAndRemoves) {
    StorageUtility& storage = StorageUtility::Instance();
    EXPECT_EQ(storage.Load("deviceIdKey"), "");
    storage.Save("deviceIdKey", "abc");
    // The utility uses the key as given, so its values are visible here under the same name.
    // Remove deletes the entry itself, which HasKey confirms.
    EXPECT_EQ(CustomPlayerPrefs::GetString("deviceIdKey"), "abc");
    storage.Remove("deviceIdKey");
    EXPECT_FALSE(CustomPlayerPrefs::HasKey("deviceIdKey"));
}
