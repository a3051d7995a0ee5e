/*
 * Checks the date, time span and log formatting code against fixed expected values, so that stored
 * binary dates, ISO text and log lines keep their exact form. The date tests share a fixture that
 * swaps in a virtual clock, sets it to a known UTC instant and puts the system clock back
 * afterwards. Local results depend on the offset given to that clock, so a test sets the offset
 * before it converts, prints or parses local times. Table-driven loops run a value through writing
 * and reading, and preset output variables show that a failed Try call leaves its target
 * untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/base/Clock.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/DateTime.h"
#include "engine/core/text/LogFormat.h"
#include "engine/core/text/TimeSpan.h"

using namespace engine;

namespace {

constexpr int64_t kHour = TimeSpan::TicksPerHour;
// Ticks are 100 ns steps counted from 0001-01-01: 737424 days times 864000000000 ticks a day gives
// this number.
constexpr int64_t k2020Ticks = 637134336000000000;  // 2020-01-01 00:00:00

// A virtual clock at 2020-01-01 00:00 UTC with the given local offset.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is replaced for DateTime as a whole, not just for this object, so the returned
        // handle steers what UtcNow and Now report.
        clock_ = Clock::UseVirtual();
        clock_->SetUtcNowTicks(k2020Ticks);
    }
    // Without this, tests that run later in the same process would still read the frozen virtual
    // time.
    void TearDown() override { Clock::UseSystem(); }
    // The product is computed in 64 bits because kHour is int64_t; 3 hours is 108000000000 ticks,
    // too many for an int. Negative hours give zones west of UTC.
    void SetOffsetHours(int hours) { clock_->SetLocalOffsetTicks(hours * kHour); }
    std::shared_ptr<VirtualClock> clock_;
};

}  // namespace

TEST_F(DateTimeTest, BinaryFormMatchesTheStoredLayout) {
    // Local values are stored as UTC ticks, so the expected numbers for the two Local rows below
    // hold just for this offset.
    SetOffsetHours(3);
    const DateTime utc(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(k2020Ticks, utc.Ticks());
    struct Case {
        DateTime value;
        int64_t binary;
    };
    // The top two bits hold the kind and the lower 62 the ticks. For UTC, 2^62 +
    // 637134336000000000 = 5248820354427387904. The Local row is 03:00 at +3, so its UTC ticks are
    // k2020Ticks again, and -2^63 + 637134336000000000 = -8586237700854775808. Local tick 0 lies
    // at -3 hours in UTC; a negative count does not fit in the tick bits, so 2^62 is added to it.
    const Case cases[] = {
        {utc, 5248820354427387904},                                                       // 01 + ticks
        {DateTime(k2020Ticks), k2020Ticks},                                               // 00 + ticks
        {DateTime(k2020Ticks + 3 * kHour, DateTimeKind::Local), -8586237700854775808LL},  // 10 + UTC ticks
        {DateTime::MinValue(), 0},
        {DateTime(0, DateTimeKind::Local), static_cast<int64_t>(0xC000000000000000ULL - 3 * kHour)},  // +2^62
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.binary, c.value.ToBinary());
        const DateTime back = DateTime::FromBinary(c.binary);
        // Ticks and kind are compared separately because DateTime equality ignores the kind.
        EXPECT_EQ(c.value.Ticks(), back.Ticks());
        EXPECT_EQ(c.value.Kind(), back.Kind());
    }
    // A local time written here reads as the same instant in another zone.
    SetOffsetHours(-5);
    // The stored instant is midnight UTC, so five hours west it falls on the evening of the
    // previous day.
    const DateTime there = DateTime::FromBinary(-8586237700854775808LL);
    EXPECT_EQ(DateTime(2019, 12, 31, 19, 0, 0), there);
    EXPECT_EQ(DateTimeKind::Local, there.Kind());
    // Kind 11 reads as local too.
    EXPECT_EQ(DateTimeKind::Local,
              DateTime::FromBinary(static_cast<int64_t>(0xC000000000000000ULL | k2020Ticks)).Kind());
}

TEST_F(DateTimeTest, BadBinaryDataIsRejected) {
    DateTime out(5);
    // Both inputs carry 2^62 - 1 in the tick bits, far above MaxTicks; they differ in the kind
    // bits, 00 here and 01 in the next line.
    EXPECT_FALSE(DateTime::TryFromBinary(0x3FFFFFFFFFFFFFFFLL, out));
    EXPECT_FALSE(DateTime::TryFromBinary(0x7FFFFFFFFFFFFFFFLL, out));
    EXPECT_EQ(5, out.Ticks());
    // MaxTicks itself is the last value accepted, so the limit is tested from both sides.
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), ArgumentException);
    EXPECT_EQ(DateTime::MaxTicks, DateTime::FromBinary(DateTime::MaxTicks).Ticks());
}

TEST_F(DateTimeTest, ClockDrivesNowAndLocalConversion) {
    SetOffsetHours(2);
    EXPECT_EQ(k2020Ticks, DateTime::UtcNow().Ticks());
    EXPECT_EQ(DateTimeKind::Utc, DateTime::UtcNow().Kind());
    EXPECT_EQ(DateTime(2020, 1, 1, 2, 0, 0), DateTime::Now());
    EXPECT_EQ(DateTimeKind::Local, DateTime::Now().Kind());
    // Advance takes seconds: 90.5 moves midnight to 00:01:30.500. Virtual time stands still
    // between calls, which is why separate Now and UtcNow calls can be compared for equality
    // below.
    clock_->Advance(90.5);
    EXPECT_EQ(DateTime(2020, 1, 1, 0, 1, 30, 500), DateTime::UtcNow());
    EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
    // Today is the local date with the time cut off: 02:01:30.500 local becomes midnight.
    EXPECT_EQ(DateTime(2020, 1, 1), DateTime::Today());
    // Conversions clamp at the ends of the range.
    EXPECT_EQ(DateTime::MaxTicks, DateTime::MaxValue().ToLocalTime().Ticks());
    EXPECT_EQ(0, DateTime(0, DateTimeKind::Local).ToLocalTime().Ticks());
}

TEST_F(DateTimeTest, ComponentsAndArithmetic) {
    // A leap day exercises the calendar rules: 31 days of January plus 29 gives day 60 of the
    // year.
    const DateTime d(2024, 2, 29, 13, 45, 30, 123, DateTimeKind::Utc);
    EXPECT_EQ(2024, d.Year());
    EXPECT_EQ(2, d.Month());
    EXPECT_EQ(29, d.Day());
    EXPECT_EQ(13, d.Hour());
    EXPECT_EQ(45, d.Minute());
    EXPECT_EQ(30, d.Second());
    EXPECT_EQ(123, d.Millisecond());
    EXPECT_EQ(DayOfWeek::Thursday, d.DayOfWeek());
    EXPECT_EQ(60, d.DayOfYear());
    EXPECT_EQ(DateTime(2024, 2, 29), d.Date());
    EXPECT_EQ(DateTimeKind::Utc, d.Date().Kind());
    EXPECT_EQ(DayOfWeek::Monday, DateTime::MinValue().DayOfWeek());
    // A millisecond is 10000 ticks, so the last representable tick lies 9999 ticks after the .999
    // mark.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
    EXPECT_EQ(DayOfWeek::Friday, DateTime::MaxValue().DayOfWeek());

    // One and a half days is 36 hours, which carries the time past midnight twice and out of
    // February.
    EXPECT_EQ(DateTime(2024, 3, 2, 1, 45, 30, 123), d.AddDays(1.5));
    EXPECT_EQ(DateTime(2024, 2, 29, 13, 44, 0, 123), d.AddSeconds(-90));
    // Year and month steps keep the day where the target month has it and otherwise use that
    // month's last day: 29 February 2024 plus a year gives the 28th, and 31 January minus two
    // months gives 30 November of the year before.
    EXPECT_EQ(DateTime(2025, 2, 28, 13, 45, 30, 123), d.AddYears(1));
    EXPECT_EQ(DateTime(2024, 2, 29), DateTime(2024, 1, 31).AddMonths(1));
    EXPECT_EQ(DateTime(2023, 11, 30), DateTime(2024, 1, 31).AddMonths(-2));
    EXPECT_EQ(TimeSpan(1, 0, 0, 0), DateTime(2020, 3, 1) - DateTime(2020, 2, 29));
    EXPECT_EQ(DateTime(2020, 1, 1, DateTimeKind::Utc), DateTime(2020, 1, 1, DateTimeKind::Local));  // kind ignored
    EXPECT_LT(DateTime(2020, 1, 1), DateTime(2020, 1, 2));

    // Arithmetic throws at the ends of the range, unlike the zone conversions, which clamp.
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), ArgumentOutOfRangeException);
    // A double this large has to be refused before it is turned into ticks, since converting an
    // out-of-range double to an integer is undefined in C++.
    EXPECT_THROW(DateTime::MinValue().AddDays(1e300), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, TextFormsAndParsing) {
    SetOffsetHours(2);
    const DateTime utc(2020, 1, 1, 0, 0, 0, 250, DateTimeKind::Utc);
    EXPECT_EQ("2020-01-01T00:00:00Z", utc.ToString(DateTime::IsoFormat));
    // ToIsoString converts a local value to UTC before writing the Z, so 02:00 local prints as
    // 00:00. The 250 ms are dropped because the format stops at seconds.
    EXPECT_EQ("2020-01-01T00:00:00Z", utc.ToLocalTime().ToIsoString());
    // The suffix of the "o" form follows the kind: Z for UTC, and the clock's current offset for a
    // local value.
    EXPECT_EQ("2020-01-01T00:00:00.2500000Z", utc.ToString("o"));
    EXPECT_EQ("2020-01-01T02:00:00.2500000+02:00", utc.ToLocalTime().ToString("o"));
    EXPECT_EQ("01/01/2020 00:00:00", utc.ToString());
    // On the 12-hour clock midnight is 12 AM, and FFF drops trailing zeros, so 250 ms prints as
    // 25.
    EXPECT_EQ("Wednesday, 01 January 2020 12:00:00 AM .25", utc.ToString("dddd, dd MMMM yyyy hh:mm:ss tt .FFF"));
    // A backslash makes the quote a literal character instead of the start of quoted text; the T
    // is no specifier and is copied as it stands.
    EXPECT_EQ("20-1-1 'T' 0", utc.ToString("yy-M-d \\'T\\' H"));
    // A tick resolves seven decimal places of a second, so eight f's are refused.
    EXPECT_THROW(utc.ToString("ffffffff"), FormatException);
    EXPECT_THROW(utc.ToString("'open"), FormatException);
    EXPECT_THROW(utc.ToString("Q"), FormatException);

    // The trailing Z gives a UTC instant, answered in local time; seconds only, the fraction is lost.
    const DateTime read = DateTime::Parse(utc.ToIsoString());
    EXPECT_EQ(DateTime(2020, 1, 1, 2, 0, 0), read);
    EXPECT_EQ(DateTimeKind::Local, read.Kind());
    EXPECT_EQ(read, DateTime::ParseExact("2020-01-01T00:00:00Z", DateTime::IsoFormat));
    struct Case {
        const char* text;
        bool ok;
        DateTime value;
        DateTimeKind kind;
    };
    // Text without a zone stays Unspecified and is not shifted. With an offset it becomes local:
    // 08:30:00.5 at -03:00 is 11:30:00.5 UTC, then 13:30:00.5 at the clock's +2. The year 0001 row
    // fails because +05:00 puts the UTC instant before the first tick.
    const Case cases[] = {
        {"2020-01-01T00:00:00", true, DateTime(2020, 1, 1), DateTimeKind::Unspecified},
        {" 2021-06-15 08:30 ", true, DateTime(2021, 6, 15, 8, 30, 0), DateTimeKind::Unspecified},
        {"2021-06-15", true, DateTime(2021, 6, 15), DateTimeKind::Unspecified},
        {"2021-06-15T08:30:00.5-03:00", true, DateTime(2021, 6, 15, 13, 30, 0, 500), DateTimeKind::Local},
        {"06/15/2021 08:30:05", true, DateTime(2021, 6, 15, 8, 30, 5), DateTimeKind::Unspecified},
        {"2020-13-01T00:00:00Z", false, {}, {}},
        {"2023-02-29", false, {}, {}},
        {"2020-01-01T25:00:00Z", false, {}, {}},
        {"2020-01-01T00:00:00Q", false, {}, {}},
        {"2020-01-01T00:00:00Z trailing", false, {}, {}},
        {"0001-01-01T00:00:00+05:00", false, {}, {}},
        {"garbage", false, {}, {}},
        {"", false, {}, {}},
    };
    for (const Case& c : cases) {
        // The preset 7 shows that a failed parse leaves the output alone.
        DateTime out(7);
        EXPECT_EQ(c.ok, DateTime::TryParse(c.text, out)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.value, out) << c.text;
            EXPECT_EQ(c.kind, out.Kind()) << c.text;
        } else {
            EXPECT_EQ(7, out.Ticks());
            EXPECT_THROW(DateTime::Parse(c.text), FormatException);
        }
    }
    // PM adds twelve hours, so 08:05 becomes 20:05.
    EXPECT_EQ(DateTime(2021, 6, 15, 20, 5, 0), DateTime::ParseExact("15.06.2021 08:05 PM", "dd.MM.yyyy hh:mm tt"));
    // The Z is a required part of IsoFormat, so text without it does not match.
    EXPECT_THROW(DateTime::ParseExact("2020-01-01T00:00:00", DateTime::IsoFormat), FormatException);
}

TEST_F(DateTimeTest, UnixSeconds) {
    EXPECT_EQ(DateTime(1970, 1, 2, DateTimeKind::Utc), DateTime::FromUnixTimeSeconds(86400));
    EXPECT_EQ(DateTimeKind::Utc, DateTime::FromUnixTimeSeconds(0).Kind());
    EXPECT_EQ(DateTime::UnixEpoch(), DateTime::FromUnixTimeSeconds(0));
    EXPECT_EQ(86400, DateTime(1970, 1, 2, DateTimeKind::Utc).ToUnixTimeSeconds());
    // (637134336000000000 - 621355968000000000) / 10000000 = 1577836800, where the second number
    // is the tick count of 1970-01-01.
    EXPECT_EQ(1577836800, DateTime::UtcNow().ToUnixTimeSeconds());
    SetOffsetHours(3);
    EXPECT_EQ(1577836800, DateTime::Now().ToUnixTimeSeconds());  // local converts to UTC first
    // The value is half a second before the epoch; rounding down would give -1.
    EXPECT_EQ(0, DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeSeconds());  // cut toward zero
    EXPECT_EQ(1577836800123, DateTime(2020, 1, 1, 0, 0, 0, 123, DateTimeKind::Utc).ToUnixTimeMilliseconds());
    // This many seconds times 10000000 ticks does not fit in 64 bits, so the overflow must be
    // detected, not wrapped into a valid-looking date.
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(INT64_MAX), ArgumentOutOfRangeException);
}

TEST(TimeSpanTest, ComponentsTotalsAndArithmetic) {
    const TimeSpan t(1, 2, 3, 4, 5);
    EXPECT_EQ(1, t.Days());
    EXPECT_EQ(2, t.Hours());
    EXPECT_EQ(3, t.Minutes());
    EXPECT_EQ(4, t.Seconds());
    EXPECT_EQ(5, t.Milliseconds());
    // 86400 + 7200 + 180 + 4.005 seconds.
    EXPECT_DOUBLE_EQ(93784.005, t.TotalSeconds());
    EXPECT_DOUBLE_EQ(26.051112500000001, t.TotalHours());
    const TimeSpan negative = TimeSpan::FromSeconds(-90);
    // Components of a negative span carry the sign: -90 seconds is -1 minute and -30 seconds.
    EXPECT_EQ(-1, negative.Minutes());
    EXPECT_EQ(-30, negative.Seconds());
    EXPECT_EQ(TimeSpan::FromSeconds(90), negative.Duration());
    // 999.99999 ms is 9999999.9 ticks, which rounds to the 10000000 ticks of one second; cutting
    // would fall one tick short.
    EXPECT_EQ(TimeSpan(0, 0, 1), TimeSpan::FromMilliseconds(999.99999));
    EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan::FromMinutes(90));
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(24, 0, 0));
    EXPECT_EQ(TimeSpan(0, 3, 0), TimeSpan(0, 1, 30) * 2.0);
    EXPECT_EQ(TimeSpan(0, 0, 45), TimeSpan(0, 1, 30) / 2.0);
    EXPECT_LT(TimeSpan(0, 0, 1), TimeSpan(0, 0, 2));
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
    EXPECT_THROW(TimeSpan::FromDays(1e300), ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), ArgumentOutOfRangeException);
    // The minimum has no positive counterpart in 64-bit two's complement, so negation throws.
    EXPECT_THROW(-TimeSpan::MinValue(), ArgumentOutOfRangeException);
}

TEST(TimeSpanTest, TextForms) {
    struct Case {
        TimeSpan span;
        const char* hhmmss;
        const char* totalHhmmss;
        const char* text;
    };
    // ToHHMMSS leaves whole days out, while ToTotalHHMMSS folds them into the hours: 36:05:09
    // shows as 12:05:09 and 36:05:09. Both print zeros for a negative span; ToString alone keeps
    // the sign, the days and the fraction, so its text can be parsed back.
    const Case cases[] = {
        {TimeSpan(1, 2, 0, 0), "02:00:00", "26:00:00", "1.02:00:00"},
        {TimeSpan(36, 5, 9), "12:05:09", "36:05:09", "1.12:05:09"},
        {TimeSpan(100, 0, 0), "04:00:00", "100:00:00", "4.04:00:00"},
        {TimeSpan(0, 1, 2, 5, 250), "01:02:05", "01:02:05", "01:02:05.2500000"},
        {TimeSpan(), "00:00:00", "00:00:00", "00:00:00"},
        {TimeSpan::FromSeconds(-90), "00:00:00", "00:00:00", "-00:01:30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hhmmss, c.span.ToHHMMSS());
        EXPECT_EQ(c.totalHhmmss, c.span.ToTotalHHMMSS());
        EXPECT_EQ(c.text, c.span.ToString());
        EXPECT_EQ(c.span, TimeSpan::Parse(c.text));
    }
    // The magnitude of the minimum does not fit in int64_t, so printing it cannot rest on a plain
    // negation.
    EXPECT_EQ("-10675199.02:48:05.4775808", TimeSpan::MinValue().ToString());
    EXPECT_EQ(TimeSpan::MaxValue(), TimeSpan::Parse(TimeSpan::MaxValue().ToString()));
    // Two parts mean hours and minutes, and a bare number means days.
    EXPECT_EQ(TimeSpan(1, 2, 0), TimeSpan::Parse("01:02"));
    EXPECT_EQ(TimeSpan(3, 0, 0, 0), TimeSpan::Parse("3"));
    TimeSpan out(9);
    // Parsed fields have limits the constructor lacks: "24:00:00" is refused although TimeSpan(24,
    // 0, 0) is a full day. The 99999999 days exceed the maximum of 10675199, and eight fraction
    // digits are finer than a tick.
    for (const char* bad : {"", "1:", "24:00:00", "00:60", "1.2.3", "abc", "99999999.00:00:00", "00:00:00.12345678"}) {
        EXPECT_FALSE(TimeSpan::TryParse(bad, out)) << bad;
        EXPECT_THROW(TimeSpan::Parse(bad), FormatException) << bad;
    }
    EXPECT_EQ(9, out.Ticks());
}

TEST(LogFormatTest, LinesAreCapturedExactly) {
    // The capture has to exist before the log calls below, as its message lists are what the test
    // reads.
    CaptureLog log;
    LogInfoFormat("State: set from {0} ({1}) to {2} ('{3}')", "Idle", 1, "Run", "go");
    LogWarningFormat("Subscriber is null! {0}", "OnWin");
    LogErrorFormat("<color=red>No color for this Liquid </color>");
    // Whole lists are compared per level, so an extra or misfiled line fails as well as a wrong
    // text.
    EXPECT_EQ((std::vector<std::string>{"State: set from Idle (1) to Run ('go')"}), log->Messages(LogLevel::Info));
    EXPECT_EQ((std::vector<std::string>{"Subscriber is null! OnWin"}), log->Messages(LogLevel::Warning));
    EXPECT_EQ((std::vector<std::string>{"<color=red>No color for this Liquid </color>"}),
              log->Messages(LogLevel::Error));
    // A malformed format reaches the caller of the log function as an exception.
    EXPECT_THROW(LogInfoFormat("{0"), FormatException);
}
