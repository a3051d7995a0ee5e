#pragma once
// A calendar date and time: 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian) with a kind.
// Now() and UtcNow() read engine::Clock, and local time uses the clock's local offset, so tests can set
// both. Comparison and subtraction look at the ticks only, whatever the kinds.
// ToBinary()/FromBinary() give the packed 64-bit form stored in preferences: the kind in the top two bits
// (00 unspecified, 01 UTC, 10 local) and ticks in the low 62; a local value is stored as its UTC ticks
// (plus 2^62 when negative) and read back in the reader's local time.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/text/TimeSpan.h"

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621355968000000000;
    // The text form of the date converter and stored dates: UTC to the second.
    static constexpr std::string_view IsoFormat = "yyyy-MM-ddTHH:mm:ssZ";

    constexpr DateTime() = default;
    // Throw ArgumentOutOfRangeException outside MinTicks..MaxTicks or for an impossible date.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Arithmetic keeps the kind and throws ArgumentOutOfRangeException past Min/MaxValue.
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the target month's length.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // Local stays; UTC and unspecified are taken as UTC. Results clamp to Min/MaxValue.
    DateTime ToLocalTime() const;
    // UTC stays; local and unspecified are taken as local.
    DateTime ToUniversalTime() const;

    int64_t ToBinary() const;
    // Throws ArgumentException for ticks outside the range.
    static DateTime FromBinary(int64_t data);
    static bool TryFromBinary(int64_t data, DateTime& result);

    // Whole seconds (milliseconds) since 1970-01-01 UTC, the fraction cut toward zero. Local values are
    // converted to UTC first; unspecified ones are taken as UTC.
    int64_t ToUnixTimeSeconds() const;
    int64_t ToUnixTimeMilliseconds() const;
    static DateTime FromUnixTimeSeconds(int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);

    // "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Custom patterns (yyyy MM dd HH hh mm ss f..fffffff F.. tt K zzz ddd dddd MMM MMMM, 'quoted', \escape)
    // and the standard letters d D f F g G m o r s t T u y. Throws FormatException on a bad format.
    std::string ToString(std::string_view format) const;
    // ToUniversalTime() written with IsoFormat.
    std::string ToIsoString() const;

    // Reads "yyyy-MM-dd[(T| )HH:mm[:ss[.fffffff]]][Z|+hh:mm|-hh:mm]" and "MM/dd/yyyy[ HH:mm[:ss]]".
    // With a zone the result is that instant in local time (kind Local); without, kind Unspecified.
    static bool TryParse(std::string_view text, DateTime& result);
    static DateTime Parse(std::string_view text);  // throws FormatException
    // Reads text laid out exactly as `format` (the custom tokens above; 'Z' and K read a zone).
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result);
    static DateTime ParseExact(std::string_view text, std::string_view format);

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
